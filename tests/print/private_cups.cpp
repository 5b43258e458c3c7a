#include "tests/print/private_cups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <utility>

namespace minasera::printing::testing {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::string FindProgram(const std::string& name) {
  std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/sbin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    const std::string candidate = path.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  out.close();
  return out.good() && chmod(path.c_str(), mode) == 0;
}

std::string ReadTail(const std::string& path, std::size_t bytes) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

// Accepts PDF only, which is all Qt sends, and hands it on byte for byte;
// area is the printable area of its A4 sheet.
std::string PassThroughPpd(const std::string& filter, const std::string& area = "0 0 595 842") {
  return "*PPD-Adobe: \"4.3\"\n"
         "*FormatVersion: \"4.3\"\n"
         "*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"PASSTHRU.PPD\"\n"
         "*Manufacturer: \"Test\"\n"
         "*Product: \"(Pass-through)\"\n"
         "*ModelName: \"Pass-through PDF\"\n"
         "*ShortNickName: \"Pass-through PDF\"\n"
         "*NickName: \"Pass-through PDF\"\n"
         "*PSVersion: \"(3010.000) 0\"\n"
         "*LanguageLevel: \"3\"\n"
         "*ColorDevice: True\n"
         "*DefaultColorSpace: RGB\n"
         "*FileSystem: False\n"
         "*Throughput: \"1\"\n"
         "*LandscapeOrientation: Plus90\n"
         "*TTRasterizer: Type42\n"
         "*cupsFilter: \"application/pdf 0 " +
         filter +
         "\"\n"
         "*OpenUI *PageSize/Page Size: PickOne\n"
         "*DefaultPageSize: A4\n"
         "*PageSize A4/A4: \"\"\n"
         "*CloseUI: *PageSize\n"
         "*OpenUI *PageRegion/Page Region: PickOne\n"
         "*DefaultPageRegion: A4\n"
         "*PageRegion A4/A4: \"\"\n"
         "*CloseUI: *PageRegion\n"
         "*DefaultImageableArea: A4\n"
         "*ImageableArea A4/A4: \"" +
         area +
         "\"\n"
         "*DefaultPaperDimension: A4\n"
         "*PaperDimension A4/A4: \"595 842\"\n";
}

}  // namespace

std::string MissingProgram(const std::vector<std::string>& programs) {
  for (const std::string& p : programs) {
    if (FindProgram(p).empty()) {
      return p;
    }
  }
  return {};
}

int PrerequisiteMissing(const std::string& why) {
  const char* ci = std::getenv("CI");
  const bool underCi = ci != nullptr && std::strcmp(ci, "true") == 0;
  std::cerr << (underCi ? "FAIL: " : "SKIP: ") << why << '\n';
  return underCi ? 1 : kSkipExitCode;
}

PrivateCups::PrivateCups(std::vector<Queue> queues, const std::string& defaultQueue,
                         History history)
    : queues_(std::move(queues)), defaultQueue_(defaultQueue), history_(history) {
  char pattern[] = "/tmp/minasera-cups-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    error_ = std::string("mkdtemp: ") + std::strerror(errno);
    return;
  }
  root_ = pattern;
  socket_ = root_ + "/cups.sock";
  // Filters run as the unprivileged lp user; they must reach the filter.
  chmod(root_.c_str(), 0755);

  setenv("HOME", (root_ + "/home").c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  pointClientsHere();

  if (!start()) {
    return;
  }
  setUpQueues();
}

bool PrivateCups::setUpQueues() {
  std::string why;
  for (const Queue& q : queues_) {
    const std::string ppd = root_ + (q.kind == Kind::Slow      ? "/slow.ppd"
                                     : q.kind == Kind::Margins ? "/margins.ppd"
                                                               : "/passthru.ppd");
    std::vector<std::string> add = {"lpadmin", "-p", q.name, "-E", "-P", ppd};
    add.insert(add.end(), {"-v", "file://" + outputFile(q.name), "-D", "test queue " + q.name});
    if (q.kind == Kind::Holding) {
      add.insert(add.end(), {"-o", "job-hold-until-default=indefinite"});
    }
    bool ok = runSetup(add, &why);
    if (ok && q.kind == Kind::Rejecting) {
      ok = runSetup({"cupsreject", "-r", "refused for the test", q.name}, &why);
    }
    if (ok && q.kind == Kind::Stopped) {
      ok = runSetup({"cupsdisable", "-r", "paused for the test", q.name}, &why);
    }
    if (!ok) {
      error_ = "setting up queue " + q.name + " failed: " + why;
      return false;
    }
  }
  if (!defaultQueue_.empty() && !runSetup({"lpadmin", "-d", defaultQueue_}, &why)) {
    error_ = "making " + defaultQueue_ + " the default failed: " + why;
    return false;
  }
  return true;
}

bool PrivateCups::runSetup(const std::vector<std::string>& argv, std::string* output) const {
  // A freshly started daemon on a loaded machine may still turn a request
  // away; a few tries tell that from a real failure.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (run(argv, output)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

PrivateCups::~PrivateCups() {
  StopThaw();
  stop();
  if (!root_.empty()) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
}

std::string PrivateCups::outputFile(const std::string& queue) const {
  for (const Queue& q : queues_) {
    if (q.name == queue && q.kind == Kind::BrokenOutput) {
      return root_ + "/no-such-folder/" + queue + ".pdf";
    }
  }
  return root_ + "/out/" + queue + ".pdf";
}

bool PrivateCups::start() {
  const std::string cupsd = FindProgram("cupsd");
  if (cupsd.empty()) {
    error_ = "cupsd not found";
    return false;
  }
  for (const char* dir :
       {"/etc/ppd", "/spool/tmp", "/cache", "/state", "/log", "/out", "/bin", "/home"}) {
    fs::create_directories(root_ + dir);
  }
  const std::string etc = root_ + "/etc";
  const std::string filter = root_ + "/bin/passthru";
  const std::string slowFilter = root_ + "/bin/slow";
  const bool written =
      WriteFile(etc + "/cups-files.conf",
                "ServerRoot " + etc + "\nStateDir " + root_ + "/state\nCacheDir " + root_ +
                    "/cache\nRequestRoot " + root_ + "/spool\nTempDir " + root_ +
                    "/spool/tmp\nAccessLog " + root_ + "/log/access_log\nErrorLog " + root_ +
                    "/log/error_log\nPageLog " + root_ + "/log/page_log\nPrintcap " + root_ +
                    "/printcap\nFileDevice Yes\nSystemGroup root\n") &&
      WriteFile(etc + "/cupsd.conf",
                "LogLevel info\nListen " + socket_ +
                    "\nBrowsing No\nWebInterface No\nDefaultShared No\n"
                    "PreserveJobHistory " +
                    (history_ == History::Kept ? "Yes" : "No") +
                    "\n"
                    "<Location />\nOrder allow,deny\nAllow localhost\n</Location>\n"
                    "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n") &&
      WriteFile(filter,
                "#!/bin/sh\n# argv: job user title copies options [file]\n"
                "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n",
                0755) &&
      WriteFile(slowFilter,
                "#!/bin/sh\nsleep " + std::to_string(kSlowFilterSeconds) + "\nexec " + filter +
                    " \"$@\"\n",
                0755) &&
      WriteFile(root_ + "/passthru.ppd", PassThroughPpd(filter)) &&
      WriteFile(root_ + "/slow.ppd", PassThroughPpd(slowFilter)) &&
      WriteFile(root_ + "/margins.ppd", PassThroughPpd(filter, kMarginsArea));
  if (!written) {
    error_ = "writing the configuration under " + root_ + " failed";
    return false;
  }

  const std::string log = root_ + "/log/cupsd.out";
  const pid_t pid = fork();
  if (pid < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // The daemon must not outlive a test that crashed or was killed, even
    // one that had frozen it: a stopped process ignores SIGTERM until
    // continued, SIGKILL it does not.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    const std::string conf = etc + "/cupsd.conf";
    const std::string files = etc + "/cups-files.conf";
    execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  pid_ = pid;

  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      error_ =
          "cupsd exited at start: " + ReadTail(log, 800) + ReadTail(root_ + "/log/error_log", 800);
      return false;
    }
    if (run({"lpstat", "-r"})) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error_ = "cupsd did not answer within 10 s: " + ReadTail(log, 800);
  stop();
  return false;
}

void PrivateCups::stop() {
  if (pid_ <= 0) {
    return;
  }
  kill(pid_, SIGTERM);
  kill(pid_, SIGCONT);  // a frozen daemon handles SIGTERM only once thawed
  // cupsd takes up to two seconds to shut down.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
}

void PrivateCups::pause(std::chrono::milliseconds atMost) {
  StopThaw();
  if (pid_ <= 0) {
    return;
  }
  kill(pid_, SIGSTOP);
  thawCancelled_ = false;
  thawedByItself_ = false;
  const pid_t pid = pid_;
  thaw_ = std::thread([this, pid, atMost] {
    std::unique_lock lock(thawMutex_);
    if (!thawWake_.wait_for(lock, atMost, [this] { return thawCancelled_; })) {
      thawedByItself_ = true;
      kill(pid, SIGCONT);
    }
  });
}

void PrivateCups::StopThaw() {
  if (!thaw_.joinable()) {
    return;
  }
  {
    const std::lock_guard lock(thawMutex_);
    thawCancelled_ = true;
  }
  thawWake_.notify_all();
  thaw_.join();
}

void PrivateCups::resume() {
  StopThaw();
  if (pid_ > 0) {
    kill(pid_, SIGCONT);
  }
}

bool PrivateCups::thawedByItself() const {
  const std::lock_guard lock(thawMutex_);
  return thawedByItself_;
}

void PrivateCups::killDaemon() {
  StopThaw();
  if (pid_ <= 0) {
    return;
  }
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

bool PrivateCups::restart() {
  killDaemon();
  error_.clear();
  return start() && setUpQueues();
}

bool PrivateCups::run(const std::vector<std::string>& argv, std::string* output) const {
  const std::string program = FindProgram(argv.at(0));
  if (program.empty()) {
    if (output != nullptr) {
      *output = argv[0] + " not found";
    }
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    execv(program.c_str(), args.data());
    _exit(127);
  }
  close(fds[1]);
  std::string text;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) {
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (output != nullptr) {
    *output = text;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int PrivateCups::pendingJobs(const std::string& queue) const {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(n, jobs);
  return n;
}

std::vector<int> PrivateCups::activeJobs(const std::string& queue) const {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  std::vector<int> ids;
  for (int i = 0; i < n; ++i) {
    ids.push_back(jobs[i].id);
  }
  cupsFreeJobs(n, jobs);
  return ids;
}

bool PrivateCups::waitForOutput(const std::string& queue, int timeoutMs) const {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const std::string file = outputFile(queue);
  while (Clock::now() < deadline) {
    std::error_code ec;
    if (pendingJobs(queue) == 0 && fs::file_size(file, ec) > 0 && !ec) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void PrivateCups::pointClientsAt(const std::string& socketPath) {
  setenv("CUPS_SERVER", socketPath.c_str(), 1);
  // libcups keeps its server and connection per thread; this resets both.
  cupsSetServer(socketPath.c_str());
}

}  // namespace minasera::printing::testing
