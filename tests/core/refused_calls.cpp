#include "tests/core/refused_calls.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace minasera::testing {

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;
#endif

// The flag bit that makes an open O_TMPFILE (O_TMPFILE also holds O_DIRECTORY).
constexpr unsigned kTmpfileBit = O_TMPFILE & ~O_DIRECTORY;

// Where the low 32 bits of the call's argument i are in seccomp_data.
constexpr unsigned ArgLow(int i) {
  return offsetof(seccomp_data, args) + 8 * i + (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4);
}

class Filter {
 public:
  Filter() {
    Load(offsetof(seccomp_data, arch));
    code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0));
    code_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
  }
  // Call nr fails with error.
  void Refuse(long nr, int error) {
    Load(offsetof(seccomp_data, nr));
    code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 1));
    Return(error);
  }
  // Call nr fails with error when argument arg has a bit of bits.
  void RefuseWith(long nr, int arg, unsigned bits, int error) {
    Load(offsetof(seccomp_data, nr));
    code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 3));
    Load(ArgLow(arg));
    code_.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, 1));
    Return(error);
  }
  std::string Install() {
    code_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(code_.size()), code_.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      return std::string("seccomp filter refused: ") + std::strerror(errno);
    }
    return {};
  }

 private:
  void Load(unsigned offset) { code_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)); }
  void Return(int error) {
    code_.push_back(BPF_STMT(
        BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)));
  }
  std::vector<sock_filter> code_;
};

}  // namespace

std::string RefuseCalls(const std::vector<Refused>& refused) {
  if (kArch == 0) {
    return "the refusal of calls knows only x86-64 and AArch64";
  }
  Filter filter;
  for (const Refused r : refused) {
    switch (r) {
      case Refused::kUnnamedFiles:
        filter.RefuseWith(SYS_openat, 2, kTmpfileBit, EOPNOTSUPP);
#ifdef SYS_open
        filter.RefuseWith(SYS_open, 1, kTmpfileBit, EOPNOTSUPP);
#endif
        // Its flags are behind a pointer, which a filter cannot read.
        filter.Refuse(SYS_openat2, ENOSYS);
        break;
      case Refused::kLinking:
        filter.Refuse(SYS_linkat, ENOENT);
#ifdef SYS_link
        filter.Refuse(SYS_link, ENOENT);
#endif
        break;
      case Refused::kRenaming:
#ifdef SYS_rename
        filter.Refuse(SYS_rename, EIO);
#endif
#ifdef SYS_renameat
        filter.Refuse(SYS_renameat, EIO);
#endif
        filter.Refuse(SYS_renameat2, EIO);
        break;
    }
  }
  return filter.Install();
}

}  // namespace minasera::testing
