// The end of the program after prints on a print server that stopped
// answering as the chosen queue was read: the window gives up at the bound
// each time, and once the window is closed and the application has ended,
// nothing of the print path may still wait on the server or act when it
// answers again. The test program's own end is the check: it must exit
// cleanly (also under the sanitizers) with no thread of ours left.
#include <dirent.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "printing/page/pdf_printer_layer.h"
#include "printing/print_path.h"
#include "printing/print_service.h"
#include "tests/print/fake_host.h"
#include "tests/print/modal.h"
#include "tests/print/private_cups.h"
#include "ui/fonts.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace minasera::printing;
using namespace minasera::printing::testing;

namespace {

const std::vector<PrivateCups::Queue> kQueues = {{"Office_A"}};

constexpr std::chrono::milliseconds kTestBound = 1500ms;

// Long enough that the server stays frozen past the application's end.
constexpr std::chrono::milliseconds kFrozenPastTheEnd = 60s;

// How long the program waits, once the application has ended and the server
// answers again, for anything left behind to act.
constexpr auto kAfterTheEnd = 2s;

std::string CommandOf(const std::string& taskDir) {
  std::ifstream in(taskDir + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// The threads of this process other than the main one that bear its name:
// a thread started with std::thread or pthread_create keeps the name of the
// thread that started it, while Qt names each thread of its own.
int OurOtherThreads() {
  const std::string self = CommandOf("/proc/self/task/" + std::to_string(getpid()));
  int count = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) {
    return -1;
  }
  while (const dirent* e = readdir(tasks)) {
    const std::string tid = e->d_name;
    if (tid == "." || tid == ".." || tid == std::to_string(getpid())) {
      continue;
    }
    count += CommandOf("/proc/self/task/" + tid) == self ? 1 : 0;
  }
  closedir(tasks);
  return count;
}

}  // namespace

class PrintExitTest : public QObject {
  Q_OBJECT

 public:
  explicit PrintExitTest(PrivateCups& cups) : cups_(cups) {}

 private slots:
  void initTestCase();
  void printsOnAServerFrozenAsTheQueueIsRead();

 private:
  PrivateCups& cups_;
  std::vector<PrintNotice> notices_;
  PrintService service_;
};

void PrintExitTest::initTestCase() {
  service_.report = [this](QWidget*, const PrintNotice& notice) { notices_.push_back(notice); };
  service_.bound = kTestBound;
}

void PrintExitTest::printsOnAServerFrozenAsTheQueueIsRead() {
  FakeHost host;
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  // The server answers the chooser's list each time and stops as the print
  // goes on: the first time as the chosen queue is read, the second, a retry
  // while it still does not answer, once the queue has been read and the
  // page is drawn. It is left frozen after the second, past the end of the
  // application.
  for (int print = 1; print <= 2; ++print) {
    notices_.clear();
    cups_.resume();
    WhenChooserOpens(host, [this, print](printerselect& dlg) {
      dlg.cmb->setCurrentText(QStringLiteral("Office_A"));
      if (print == 1) {
        cups_.pause(kFrozenPastTheEnd);
      }
      dlg.cmd[1]->click();
    });
    PrintService service = service_;
    service.makePage = [this, print](QIODevice* page, const PaperLayout& paper) {
      if (print == 2) {
        cups_.pause(kFrozenPastTheEnd);
      }
      return std::make_unique<PdfPrinterLayer>(page, paper);
    };
    const auto start = Clock::now();
    RunPrintPath(host, service);
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    const double most = std::chrono::duration<double>(kTestBound).count() + 2;
    QVERIFY2(waited < most, qPrintable(QStringLiteral("print %1 took %2 s, the bound allows %3 s")
                                           .arg(print)
                                           .arg(waited)
                                           .arg(most)));
    QCOMPARE(host.events.size(), 4 * print);
    QCOMPARE(notices_.size(), std::size_t{1});
    QCOMPARE(notices_[0].trouble, PrintTrouble::ServerNotAnswering);
  }
  host.close();
}

int main(int argc, char** argv) {
  if (const std::string missing = MissingProgram({"cupsd", "lpadmin", "lpstat"});
      !missing.empty()) {
    return PrerequisiteMissing(missing + " is not installed (cups-daemon, cups-client)");
  }
  PrivateCups cups(kQueues, "Office_A");
  if (!cups.error().empty()) {
    std::fprintf(stderr, "FAIL: private CUPS: %s\n", cups.error().c_str());
    return 1;
  }
  int status = 0;
  {
    auto app = std::make_unique<QApplication>(argc, argv);
    minasera::ui::InstallFontSubstitutions();
    PrintExitTest test(cups);
    status = QTest::qExec(&test, argc, argv);
  }
  // The window is closed and the application gone; the server answers again.
  cups.resume();
  std::this_thread::sleep_for(kAfterTheEnd);
  if (const int left = OurOtherThreads(); left != 0) {
    std::fprintf(stderr, "FAIL: %d threads of ours still run %.0f s after the application ended\n",
                 left, std::chrono::duration<double>(kAfterTheEnd).count());
    return 1;
  }
  std::printf("PASS: nothing of the print path was left when the application ended\n");
  return status;
}

#include "print_exit_test.moc"
