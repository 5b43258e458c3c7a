#include "tools/table/pdf_helper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/table/table_tool.h"

namespace minasera::tools {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A small page of the shape the maker writes; only its ends are looked at.
constexpr std::string_view kPage =
    "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A directory of its own for each test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "pdf-helper-test.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Writes an executable shell script at path that first leaves its pid in
// pidFile, so a test can see whether the process is still there.
void WriteFake(const fs::path& path, const fs::path& pidFile, std::string_view body) {
  WriteFile(path, "#!/bin/sh\necho $$ >'" + pidFile.string() + "'\n" + std::string(body) + "\n");
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

bool ProcessGone(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

// The maker minasera-table hands to the tool, with a short bound.
constexpr milliseconds kTestLimit{1000};
constexpr milliseconds kGrace{1000};  // SIGTERM to SIGKILL, as the header says

struct HelperCase {
  const char* name;
  // Run by /bin/sh in a directory with "page", a file holding kPage; a
  // process it starts may leave its pid in "child.pid" there.
  const char* script;
  int status;  // of minasera-table --pdf FILE RJTT 2013
  // Its one line on stderr: the whole line when it starts with
  // "minasera-table: ", else a part of it; "" for none.
  std::string message;
  const char* trailer;   // on success FILE is kPage followed by this
  milliseconds atLeast;  // the run takes no less
  milliseconds atMost = kTestLimit + kGrace + milliseconds(3000);  // nor more
};

void PrintTo(const HelperCase& c, std::ostream* os) {
  *os << c.name;
}

// The peak of this process's resident memory so far, in bytes.
long long PeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// True when pid has ended (or is a zombie that no one has reaped yet),
// within a second: a SIGKILL takes effect when the process next runs.
bool EndsSoon(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (ProcessGone(pid) || !std::getline(stat, line)) {
      return true;
    }
    // The state follows the name in parentheses, which may hold blanks.
    const std::size_t close = line.rfind(')');
    if (close != std::string::npos && line.compare(close, 3, ") Z") == 0) {
      return true;
    }
    usleep(10000);
  }
  return false;
}

class HelperBehaviour : public testing::TestWithParam<HelperCase> {};

TEST_P(HelperBehaviour, GivesTheOutcome) {
  const HelperCase& c = GetParam();
  const TempDir dir;
  const fs::path fake = dir.path() / "minasera-table-pdf";
  const fs::path pidFile = dir.path() / "helper.pid";
  WriteFile(dir.path() / "page", kPage);
  WriteFake(fake, pidFile, "cd '" + dir.path().string() + "'\n" + c.script);
  const fs::path outDir = dir.path() / "out";
  fs::create_directory(outDir);
  const fs::path file = outDir / "page.pdf";
  WriteFile(file, "what FILE held before");

  const PagePdfMaker maker = [&fake](const PageRequest& request, std::string* pdf,
                                     std::string* error) {
    return RunPdfHelper(fake.string(), request, pdf, error, kTestLimit);
  };
  std::ostringstream out, err;
  const long long memoryBefore = PeakMemory();
  const auto start = std::chrono::steady_clock::now();
  const int status = RunTableTool({"--pdf", file.string(), "RJTT", "2013"}, out, err, maker);
  const auto took =
      std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
  const long long grown = PeakMemory() - memoryBefore;

  EXPECT_EQ(status, c.status) << err.str();
  if (c.message.empty()) {
    EXPECT_EQ(err.str(), "");
  } else if (c.message.starts_with("minasera-table: ")) {
    EXPECT_EQ(err.str(), c.message + "\n");
  } else {
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos)
        << "want a line holding \"" << c.message << "\", got: " << err.str();
  }
  EXPECT_EQ(ReadFile(file),
            c.status == 0 ? std::string(kPage) + c.trailer : std::string("what FILE held before"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(outDir)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"page.pdf"}) << "no temporary file is left";

  const std::string pidText = ReadFile(pidFile);
  ASSERT_FALSE(pidText.empty()) << "the fake did not run";
  const pid_t pid = std::atoi(pidText.c_str());
  EXPECT_TRUE(ProcessGone(pid)) << "the helper " << pid << " is still there";
  if (const std::string childText = ReadFile(dir.path() / "child.pid"); !childText.empty()) {
    const pid_t child = std::atoi(childText.c_str());
    EXPECT_TRUE(EndsSoon(child)) << "the helper's child " << child << " is still there";
    kill(child, SIGKILL);
  }
  EXPECT_GE(took, c.atLeast) << "the helper was not given its whole bound";
  EXPECT_LT(took, c.atMost) << "the bound did not hold";
  // Whatever the helper writes, the tool keeps no more than a page.
  EXPECT_LT(grown, 64LL << 20) << "the run took " << (grown >> 20) << " MB more";
}

const std::string kCannotMake = "minasera-table: cannot make the PDF page: ";

INSTANTIATE_TEST_SUITE_P(
    PdfHelper, HelperBehaviour,
    testing::Values(
        // The station reaches the maker by its catalogue name.
        HelperCase{"WholePage",
                   "[ \"$1 $2\" = '東京(羽田) 2013' ] || { echo \"arguments: $*\" >&2; exit 1; }\n"
                   "cat page",
                   0, "", "", milliseconds(0)},
        HelperCase{"WholePageThenBlankLines", "cat page; printf '\\r\\n \\n'", 0, "", "\r\n \n",
                   milliseconds(0)},
        HelperCase{"StartsWithTheStopSignalsFree",
                   // SigBlk is a hex mask, bit n-1 for signal n: SIGHUP 1,
                   // SIGINT 2, SIGTERM 15 make 0x4003.
                   "m=$(sed -n 's/^SigBlk:[[:space:]]*//p' /proc/$$/status)\n"
                   "[ $((0x$m & 0x4003)) -eq 0 ] || { echo \"blocked: $m\" >&2; exit 1; }\n"
                   "cat page",
                   0, "", "", milliseconds(0)},
        HelperCase{"GarbageWithStatusZero", "echo 'Segmentation fault'", 1, "no whole PDF", "",
                   milliseconds(0)},
        HelperCase{"NothingWithStatusZero", "exit 0", 1, "no whole PDF", "", milliseconds(0)},
        HelperCase{"TruncatedPage", "head -c 40 page", 1, "no whole PDF", "", milliseconds(0)},
        HelperCase{"TextAfterTheEnd", "cat page; echo 'and more'", 1, "no whole PDF", "",
                   milliseconds(0)},
        HelperCase{"NoHeader", "tail -c +2 page", 1, "no whole PDF", "", milliseconds(0)},
        // Its own message is the first line that says it is: the rest of
        // its errors (a library's warning, a raw line of escapes) is not
        // passed on, and the message is escaped and cut like an echo.
        HelperCase{"FailsWithAMessage",
                   "echo 'minasera-table-pdf: no font for the page' >&2\n"
                   "echo 'minasera-table-pdf: second line' >&2; exit 1",
                   1, kCannotMake + "no font for the page", "", milliseconds(0)},
        HelperCase{"ItsMessageAfterAFontWarning",
                   "echo 'Fontconfig warning: \"/tmp/fonts.conf\", line 3: unknown element "
                   "\"bogus\"' >&2\n"
                   "echo 'minasera-table-pdf: no face here' >&2; exit 1",
                   1, kCannotMake + "no face here", "", milliseconds(0)},
        HelperCase{"OtherWordsAreNoMessage", "echo 'no font for the page' >&2; exit 1", 1,
                   kCannotMake + "minasera-table-pdf ended with status 1 and no page", "",
                   milliseconds(0)},
        HelperCase{"RawEscapesAreNoMessage", "printf '\\033]0;title\\007\\033[2J\\n' >&2; exit 3",
                   1, kCannotMake + "minasera-table-pdf ended with status 3 and no page", "",
                   milliseconds(0)},
        HelperCase{"ItsMessageEscaped",
                   "printf 'minasera-table-pdf: \\033[31mred\\342\\200\\256ltr\\n' >&2; exit 1", 1,
                   kCannotMake + "\\x1b[31mred\\u202eltr", "", milliseconds(0)},
        HelperCase{"ItsMessageOfThreeMegabytesCut",
                   "{ printf 'minasera-table-pdf: '; head -c 3000000 /dev/zero | tr '\\0' x; echo; "
                   "} >&2; exit 1",
                   1, kCannotMake + std::string(200, 'x') + "…", "", milliseconds(0)},
        HelperCase{"ItsMessageWithoutALineFeed",
                   "printf 'minasera-table-pdf: cut short' >&2; exit 1", 1,
                   kCannotMake + "cut short", "", milliseconds(0)},
        HelperCase{"WholePageButStatusOne", "cat page; exit 1", 1, "ended with status 1", "",
                   milliseconds(0)},
        HelperCase{"KilledBySignal", "kill -KILL $$", 1, "ended by signal 9", "", milliseconds(0)},
        HelperCase{"Hangs", "exec sleep 30", 1, "did not finish within 1 s and was stopped", "",
                   kTestLimit},
        HelperCase{"HangsAfterHalfAPage", "head -c 40 page; exec sleep 30", 1,
                   "did not finish within 1 s", "", kTestLimit},
        HelperCase{"ClosesItsOutputAndSleeps", "exec sleep 30 >&- 2>&-", 1,
                   "did not finish within 1 s", "", kTestLimit},
        HelperCase{"IgnoresSigtermAndSleeps", "trap '' TERM; exec sleep 30", 1,
                   "did not finish within 1 s", "", kTestLimit + kGrace},
        // No more than a page is taken, and a flood of errors is read on
        // without being kept.
        HelperCase{"FloodsItsOutput", "exec cat /dev/zero", 1,
                   kCannotMake +
                       "minasera-table-pdf wrote more than 4 MB, more than a page can be, and was "
                       "stopped",
                   "", milliseconds(0), kTestLimit},
        HelperCase{"FloodsItsErrors", "exec cat /dev/zero >&2", 1, "did not finish within 1 s", "",
                   kTestLimit},
        HelperCase{"FloodsItsMessage", "{ printf 'minasera-table-pdf: '; exec cat /dev/zero; } >&2",
                   1, "did not finish within 1 s", "", kTestLimit},
        // What the helper starts is ended with it, in its process group.
        HelperCase{"HangsWithAChild", "sleep 30 & echo $! >child.pid; wait", 1,
                   "did not finish within 1 s", "", kTestLimit},
        HelperCase{"AChildHoldsItsOutput", "sleep 30 & echo $! >child.pid; cat page", 1,
                   "did not finish within 1 s", "", kTestLimit},
        HelperCase{"LeavesAChildBehind", "sleep 30 >/dev/null 2>&1 & echo $! >child.pid; cat page",
                   0, "", "", milliseconds(0)}),
    [](const testing::TestParamInfo<HelperCase>& info) { return std::string(info.param.name); });

struct PdfBytesCase {
  const char* name;
  std::string_view bytes;
  bool whole;
};

void PrintTo(const PdfBytesCase& c, std::ostream* os) {
  *os << c.name;
}

class WholePdf : public testing::TestWithParam<PdfBytesCase> {};

TEST_P(WholePdf, FromPdfHeaderToEndMarker) {
  EXPECT_EQ(IsWholePdf(GetParam().bytes), GetParam().whole);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    PdfHelper, WholePdf,
    testing::Values(PdfBytesCase{"EndsAtTheMarker", "%PDF-1.4\nbody\n%%EOF", true},
                    PdfBytesCase{"LineFeedAfter", "%PDF-1.4\nbody\n%%EOF\n", true},
                    PdfBytesCase{"CrLfAfter", "%PDF-1.7\r\nbody\r\n%%EOF\r\n", true},
                    PdfBytesCase{"EveryPdfBlankAfter", "%PDF-1.4\n%%EOF \t\r\n\f\0"sv, true},
                    PdfBytesCase{"Empty", "", false}, PdfBytesCase{"OnlyBlanks", " \n\n", false},
                    PdfBytesCase{"HeaderOnly", "%PDF-1.4\n", false},
                    PdfBytesCase{"CutInTheMarker", "%PDF-1.4\nbody\n%%EO", false},
                    PdfBytesCase{"TextAfterTheMarker", "%PDF-1.4\n%%EOF\nx", false},
                    PdfBytesCase{"BlankBeforeTheHeader", "\n%PDF-1.4\n%%EOF\n", false},
                    PdfBytesCase{"TextBeforeTheHeader", "x%PDF-1.4\n%%EOF\n", false},
                    PdfBytesCase{"LowerCase", "%pdf-1.4\n%%eof\n", false},
                    PdfBytesCase{"NotAPdf", "<html>%%EOF", false}),
    [](const testing::TestParamInfo<PdfBytesCase>& info) { return std::string(info.param.name); });

struct ProgramPathCase {
  const char* name;
  const char* procExe;
  const char* argv0;
  const char* path;
};

void PrintTo(const ProgramPathCase& c, std::ostream* os) {
  *os << c.name;
}

class ProgramPathOf : public testing::TestWithParam<ProgramPathCase> {};

TEST_P(ProgramPathOf, NeverTheCurrentDirectoryForABareName) {
  EXPECT_EQ(ProgramPath(GetParam().procExe, GetParam().argv0), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    PdfHelper, ProgramPathOf,
    testing::Values(ProgramPathCase{"ProcFirst", "/usr/bin/minasera-table", "./minasera-table",
                                    "/usr/bin/minasera-table"},
                    ProgramPathCase{"AbsoluteArgv0", "", "/opt/m/bin/minasera-table",
                                    "/opt/m/bin/minasera-table"},
                    ProgramPathCase{"DotSlashArgv0", "", "./minasera-table", "./minasera-table"},
                    ProgramPathCase{"RelativeArgv0", "", "bin/minasera-table",
                                    "bin/minasera-table"},
                    ProgramPathCase{"BareArgv0", "", "minasera-table", ""},
                    ProgramPathCase{"NoArgv0", "", "", ""}),
    [](const testing::TestParamInfo<ProgramPathCase>& info) {
      return std::string(info.param.name);
    });

// A tree with a program in bin/, the helper installed under lib/minasera,
// an "installed" absolute copy, and a current directory that holds a
// minasera-table-pdf of its own, which must never be picked.
class FindHelper : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"bin", "lib/minasera", "build", "abs", "cwd", "deep/bin"}) {
      fs::create_directories(dir_.path() / d);
    }
    for (const char* f :
         {"lib/minasera/minasera-table-pdf", "build/minasera-table-pdf", "abs/minasera-table-pdf",
          "cwd/minasera-table-pdf", "deep/bin/minasera-table-pdf"}) {
      WriteFake(dir_.path() / f, dir_.path() / "unused.pid", "exit 0");
    }
    before_ = fs::current_path();
    fs::current_path(dir_.path() / "cwd");
  }
  void TearDown() override { fs::current_path(before_); }

  std::string Find(const std::string& programPath, const char* absolute = nullptr) const {
    const std::string abs = absolute != nullptr ? absolute : Path("abs/minasera-table-pdf");
    return FindPdfHelper(programPath, "../lib/minasera/minasera-table-pdf", abs);
  }
  std::string Path(const char* relative) const { return (dir_.path() / relative).string(); }

  TempDir dir_;
  fs::path before_;
};

TEST_F(FindHelper, BesideTheProgramInABuildTree) {
  EXPECT_EQ(Find(Path("build/minasera-table")), Path("build/minasera-table-pdf"));
}

TEST_F(FindHelper, UnderLibRelativeToAnInstalledProgram) {
  EXPECT_EQ(Find(Path("bin/minasera-table")), Path("bin/../lib/minasera/minasera-table-pdf"));
}

TEST_F(FindHelper, TheInstalledPathWhenTheProgramsDirectoryIsUnknown) {
  EXPECT_EQ(Find(""), Path("abs/minasera-table-pdf"));
}

TEST_F(FindHelper, NeverTheCurrentDirectory) {
  EXPECT_EQ(Find("", "/nonexistent/minasera-table-pdf"), "");
  EXPECT_EQ(Find("", ""), "");
  // A program known to be elsewhere takes nothing from the current
  // directory either, nor an installed copy of some other build.
  EXPECT_EQ(Find(Path("abs/sub/minasera-table")), "");
}

TEST_F(FindHelper, NotAnExecutableFile) {
  fs::permissions(Path("deep/bin/minasera-table-pdf"),
                  fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Find(Path("deep/bin/minasera-table")), "");
  fs::remove(Path("abs/minasera-table-pdf"));
  fs::create_directory(Path("abs/minasera-table-pdf"));
  EXPECT_EQ(Find(""), "");
}

}  // namespace
}  // namespace minasera::tools
