// A library for LD_PRELOAD that puts the C library's file calls of
// minasera-table --pdf in a test's hands (table_pdf_helper_test.sh):
//
//   MINASERA_SHIM_REFUSE=tmpfile   open with O_TMPFILE fails with EOPNOTSUPP,
//                                  as on a file system without unnamed files
//   MINASERA_SHIM_REFUSE=link      linkat and link fail with ENOENT, as with
//                                  no /proc and no right to link a descriptor
//                                  (both: "tmpfile,link")
//   MINASERA_SHIM_RAISE=SIG:N      the signal SIG (a number) is raised at
//                                  once after the Nth mkostemp returns, the
//                                  instant before its file can be watched
//   MINASERA_SHIM_LOG=PATH         each time a file is given a name
//                                  (linkat, link, rename), a line
//                                  "named DEST synced" or "named DEST
//                                  unsynced" is added to PATH: whether the
//                                  file's last write was followed by an
//                                  fsync or fdatasync before that moment
//
// Only files made by an open with O_TMPFILE or by mkostemp are followed;
// the state of one follows it from its descriptor to the names it is given.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

bool Refused(const char* what) {
  const char* list = std::getenv("MINASERA_SHIM_REFUSE");
  return list != nullptr && std::strstr(list, what) != nullptr;
}

// Whether a followed file holds bytes written since its last sync, and the
// name mkostemp gave it.
struct Followed {
  bool unsynced = false;
  std::string name;
};

std::map<int, Followed>& ByDescriptor() {
  static std::map<int, Followed> files;
  return files;
}

std::map<std::string, Followed>& ByName() {
  static std::map<std::string, Followed> files;
  return files;
}

// Written with the system call itself, so that the log's own writes are
// not taken for the tool's.
void Log(const std::string& dest, bool unsynced) {
  const char* path = std::getenv("MINASERA_SHIM_LOG");
  if (path == nullptr) {
    return;
  }
  const std::string line = "named " + dest + (unsynced ? " unsynced\n" : " synced\n");
  const long fd =
      syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    syscall(SYS_write, fd, line.data(), line.size());
    syscall(SYS_close, fd);
  }
}

// The file a name is given from: "/proc/self/fd/N" is descriptor N.
const Followed* Source(const char* path) {
  int fd = -1;
  if (std::sscanf(path, "/proc/self/fd/%d", &fd) == 1) {
    const auto it = ByDescriptor().find(fd);
    return it == ByDescriptor().end() ? nullptr : &it->second;
  }
  for (const auto& [open, file] : ByDescriptor()) {
    if (!file.name.empty() && file.name == path) {
      return &file;
    }
  }
  const auto it = ByName().find(path);
  return it == ByName().end() ? nullptr : &it->second;
}

void Named(const Followed* from, const char* dest) {
  if (from != nullptr) {
    const bool unsynced = from->unsynced;
    ByName()[dest] = {unsynced, dest};
    Log(dest, unsynced);
  }
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);

int Open(OpenFn real, const char* path, int flags, mode_t mode) {
  const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
  if (unnamed && Refused("tmpfile")) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const int fd = real(path, flags, mode);
  if (unnamed && fd >= 0) {
    ByDescriptor()[fd] = {};
  }
  return fd;
}

void Synced(int fd) {
  if (const auto it = ByDescriptor().find(fd); it != ByDescriptor().end()) {
    it->second.unsynced = false;
  }
}

}  // namespace

extern "C" {

// The mode is there only when the flags ask for one.
#define MINASERA_SHIM_MODE(flags, mode)                             \
  mode_t mode = 0;                                                  \
  if (((flags)&O_CREAT) != 0 || ((flags)&O_TMPFILE) == O_TMPFILE) { \
    va_list args;                                                   \
    va_start(args, flags);                                          \
    mode = va_arg(args, mode_t);                                    \
    va_end(args);                                                   \
  }

int open(const char* path, int flags, ...) {
  MINASERA_SHIM_MODE(flags, mode)
  static const OpenFn real = Next<OpenFn>("open");
  return Open(real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  MINASERA_SHIM_MODE(flags, mode)
  static const OpenFn real = Next<OpenFn>("open64");
  return Open(real, path, flags, mode);
}

int mkostemp(char* pattern, int flags) {
  using Fn = int (*)(char*, int);
  static const Fn real = Next<Fn>("mkostemp");
  static int made = 0;
  const int fd = real(pattern, flags);
  if (fd >= 0) {
    ByDescriptor()[fd] = {false, pattern};
  }
  int sig = 0;
  int at = 0;
  if (const char* order = std::getenv("MINASERA_SHIM_RAISE");
      order != nullptr && std::sscanf(order, "%d:%d", &sig, &at) == 2 && ++made == at) {
    raise(sig);
  }
  return fd;
}

ssize_t write(int fd, const void* bytes, size_t n) {
  using Fn = ssize_t (*)(int, const void*, size_t);
  static const Fn real = Next<Fn>("write");
  const ssize_t written = real(fd, bytes, n);
  if (const auto it = ByDescriptor().find(fd); it != ByDescriptor().end() && written > 0) {
    it->second.unsynced = true;
  }
  return written;
}

int fsync(int fd) {
  using Fn = int (*)(int);
  static const Fn real = Next<Fn>("fsync");
  const int r = real(fd);
  if (r == 0) {
    Synced(fd);
  }
  return r;
}

int fdatasync(int fd) {
  using Fn = int (*)(int);
  static const Fn real = Next<Fn>("fdatasync");
  const int r = real(fd);
  if (r == 0) {
    Synced(fd);
  }
  return r;
}

int close(int fd) {
  using Fn = int (*)(int);
  static const Fn real = Next<Fn>("close");
  if (const auto it = ByDescriptor().find(fd); it != ByDescriptor().end()) {
    if (!it->second.name.empty()) {
      ByName()[it->second.name] = it->second;
    }
    ByDescriptor().erase(it);
  }
  return real(fd);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  using Fn = int (*)(int, const char*, int, const char*, int);
  static const Fn real = Next<Fn>("linkat");
  if (Refused("link")) {
    errno = ENOENT;
    return -1;
  }
  const int r = real(fromDir, from, toDir, to, flags);
  if (r == 0) {
    if ((flags & AT_EMPTY_PATH) != 0 && *from == '\0') {
      const auto it = ByDescriptor().find(fromDir);
      Named(it == ByDescriptor().end() ? nullptr : &it->second, to);
    } else {
      Named(Source(from), to);
    }
  }
  return r;
}

int link(const char* from, const char* to) {
  using Fn = int (*)(const char*, const char*);
  static const Fn real = Next<Fn>("link");
  if (Refused("link")) {
    errno = ENOENT;
    return -1;
  }
  const int r = real(from, to);
  if (r == 0) {
    Named(Source(from), to);
  }
  return r;
}

int rename(const char* from, const char* to) {
  using Fn = int (*)(const char*, const char*);
  static const Fn real = Next<Fn>("rename");
  const int r = real(from, to);
  if (r == 0) {
    Named(Source(from), to);
  }
  return r;
}

}  // extern "C"
