// The printer chooser against a private CUPS with three queues, and with no
// print server at all.
#define QTEST_QPA_MOUSE_HANDLING
#include <QComboBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest>

#include "printing/cups/connection.h"
#include "printing/cups/printer_list.h"
#include "printing/print_path.h"
#include "printing/print_service.h"
#include "printing/printer_select.h"
#include "tests/print/fake_host.h"
#include "tests/print/modal.h"
#include "tests/print/private_cups.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/twips.h"

namespace ui = minasera::ui;
using minasera::printing::CupsConnection;
using minasera::printing::DeadlineIn;
using minasera::printing::kPrintServiceBound;
using minasera::printing::ListPrinters;
using minasera::printing::PrinterList;
using minasera::printing::printerselect;
using minasera::printing::PrintService;
using minasera::printing::testing::FakeHost;
using minasera::printing::testing::PrivateCups;
using minasera::printing::testing::WhenChooserOpens;

namespace {

// Added in this order; the service lists them by name, case ignored.
const std::vector<PrivateCups::Queue> kQueues = {{"Zeta_Raw"}, {"alpha_pdf"}, {"Mid_Pdf"}};
const QString kDefault = QStringLiteral("Mid_Pdf");

QStringList Entries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) {
    entries << list->itemText(i);
  }
  return entries;
}

QColor BackColor(const QPushButton* b) {
  return b->palette().color(QPalette::Button);
}

// The printers as a print lists them for its chooser.
PrinterList Listed() {
  CupsConnection connection(DeadlineIn(kPrintServiceBound));
  return ListPrinters(connection);
}

}  // namespace

class PrinterSelectTest : public QObject {
  Q_OBJECT

 public:
  explicit PrinterSelectTest(PrivateCups& cups) : cups_(cups) {}

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void windowAndControls();
  void listsThePrintersInTheServicesOrder();
  void preselection_data();
  void preselection();
  void printMakesTheChoice();
  void cancelChangesNothing_data();
  void cancelChangesNothing();
  void windowCloseChoosesNothing();
  void hover_data();
  void hover();
  void secondShowingListsAfresh();
  void noPrintServer();

 private:
  PrivateCups& cups_;
  QWidget parent_;
  // The main window's colours, as its print service hands them on.
  PrintService service_;
};

void PrinterSelectTest::initTestCase() {
  service_.colors = {QStringLiteral("8421504"), QStringLiteral("-2147483633")};
  parent_.setGeometry(100, 80, 900, 640);
  parent_.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent_));
}

void PrinterSelectTest::cleanupTestCase() {
  cups_.pointClientsHere();
}

void PrinterSelectTest::windowAndControls() {
  printerselect dlg(Listed(), std::nullopt, service_.colors, &parent_);
  QCOMPARE(dlg.windowTitle(), QStringLiteral(" プリンター選択"));
  QCOMPARE(dlg.size(), QSize(ui::Px(3585), ui::Px(1260)));
  QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
  const Qt::WindowFlags flags = dlg.windowFlags();
  QVERIFY(!(flags & Qt::WindowCloseButtonHint));
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(!(flags & Qt::WindowSystemMenuHint));
  QCOMPARE(dlg.HoverIndex, printerselect::kNoHover);

  QCOMPARE(dlg.cmb->geometry(), ui::TwipsRect(240, 240, 3135, 300));
  QVERIFY(!dlg.cmb->isEditable());
  QCOMPARE(dlg.cmd[1]->text(), QStringLiteral("印刷"));
  QCOMPARE(dlg.cmd[1]->geometry(), ui::TwipsRect(600, 720, 1095, 375));
  QCOMPARE(dlg.cmd[0]->text(), QStringLiteral("キャンセル"));
  QCOMPARE(dlg.cmd[0]->geometry(), ui::TwipsRect(1920, 720, 1095, 375));
  QVERIFY(dlg.cmd[1]->isEnabled());
  QCOMPARE(dlg.cmb->palette().color(QPalette::Base), QColor(Qt::white));
  QCOMPARE(dlg.cmb->palette().color(QPalette::Text), QColor(Qt::black));
}

void PrinterSelectTest::listsThePrintersInTheServicesOrder() {
  printerselect dlg(Listed(), std::nullopt, service_.colors, &parent_);
  const QStringList service = QPrinterInfo::availablePrinterNames();
  QCOMPARE(Entries(dlg.cmb), service);
  QStringList sorted = service;
  sorted.sort(Qt::CaseInsensitive);
  QCOMPARE(sorted, QStringList({"alpha_pdf", "Mid_Pdf", "Zeta_Raw"}));
}

void PrinterSelectTest::preselection_data() {
  QTest::addColumn<QString>("current");  // "" = none chosen yet
  QTest::addColumn<QString>("shown");
  QTest::addRow("system default at first") << QString() << kDefault;
  QTest::addRow("the chosen printer") << QStringLiteral("Zeta_Raw") << QStringLiteral("Zeta_Raw");
  QTest::addRow("a vanished printer: first entry")
      << QStringLiteral("Gone_Queue") << QPrinterInfo::availablePrinterNames().value(0);
}

void PrinterSelectTest::preselection() {
  QFETCH(QString, current);
  QFETCH(QString, shown);
  printerselect dlg(Listed(), current.isEmpty() ? std::nullopt : std::optional(current),
                    service_.colors, &parent_);
  QCOMPARE(dlg.cmb->currentText(), shown);
}

void PrinterSelectTest::printMakesTheChoice() {
  printerselect dlg(Listed(), std::nullopt, service_.colors, &parent_);
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  dlg.cmb->setCurrentText(QStringLiteral("Zeta_Raw"));
  QTest::mouseClick(dlg.cmd[1], Qt::LeftButton);
  QCOMPARE(dlg.Chosen(), std::optional(QStringLiteral("Zeta_Raw")));
  QVERIFY(!dlg.isVisible());
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void PrinterSelectTest::cancelChangesNothing_data() {
  QTest::addColumn<QString>("current");
  QTest::addRow("default printer") << QString();
  QTest::addRow("chosen before") << QStringLiteral("alpha_pdf");
}

void PrinterSelectTest::cancelChangesNothing() {
  // Through the print path: the window keeps the printer it had.
  QFETCH(QString, current);
  FakeHost host;
  if (!current.isEmpty()) {
    host.lastPrinter = current;
  }
  const std::optional<QString> before = host.lastPrinter;
  bool closed = false;
  WhenChooserOpens(host, [&](printerselect& dlg) {
    dlg.cmb->setCurrentText(QStringLiteral("Zeta_Raw"));
    QTest::mouseClick(dlg.cmd[0], Qt::LeftButton);
    closed = !dlg.isVisible() && !dlg.Chosen();
  });
  RunPrintPath(host, service_);
  QVERIFY(closed);
  QCOMPARE(host.lastPrinter, before);
  QVERIFY(host.events.isEmpty());
}

void PrinterSelectTest::windowCloseChoosesNothing() {
  FakeHost host;
  for (int showing = 0; showing < 2; ++showing) {
    bool closed = false;
    WhenChooserOpens(host, [&](printerselect& dlg) {
      dlg.cmb->setCurrentText(QStringLiteral("Zeta_Raw"));
      QTest::keyClick(&dlg, Qt::Key_Escape);
      closed = !dlg.isVisible() && !dlg.Chosen();
    });
    RunPrintPath(host, service_);
    QVERIFY(closed);
    QCOMPARE(host.lastPrinter, std::nullopt);
    QVERIFY(host.events.isEmpty());
  }
}

void PrinterSelectTest::hover_data() {
  // Pointer targets in order, 0 cancel, 1 print, 9 the dialog's background,
  // and HoverIndex after each.
  QTest::addColumn<QList<int>>("moves");
  QTest::addColumn<QList<int>>("hover");
  QTest::addRow("straight onto cancel") << QList<int>{0} << QList<int>{0};
  QTest::addRow("cancel to print") << QList<int>{0, 1} << QList<int>{0, 1};
  QTest::addRow("print to cancel") << QList<int>{1, 0} << QList<int>{1, 0};
  QTest::addRow("button to background") << QList<int>{1, 9} << QList<int>{1, 9};
  QTest::addRow("within the same button") << QList<int>{1, 1, 1} << QList<int>{1, 1, 1};
  QTest::addRow("background at first") << QList<int>{9, 9} << QList<int>{9, 9};
  QTest::addRow("background, button, background")
      << QList<int>{9, 0, 9, 1} << QList<int>{9, 0, 9, 1};
}

void PrinterSelectTest::hover() {
  QFETCH(QList<int>, moves);
  QFETCH(QList<int>, hover);
  printerselect dlg(Listed(), std::nullopt, service_.colors, &parent_);
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  const QColor hilite = ui::ColorFromText(service_.colors.HiliteColor);
  const QColor normal = ui::ColorFromText(service_.colors.NormalColor);
  QVERIFY(hilite != normal);
  // The pointer arrives from outside the dialog.
  QTest::mouseMove(&parent_, QPoint(1, 1));
  for (int i = 0; i < moves.size(); ++i) {
    const int target = moves[i];
    if (target == printerselect::kNoHover) {
      QTest::mouseMove(&dlg, QPoint(4 + i, 4));
    } else {
      QTest::mouseMove(dlg.cmd[target], dlg.cmd[target]->rect().center() + QPoint(i, 0));
    }
    QCOMPARE(int(dlg.HoverIndex), hover[i]);
    for (int b = 0; b < 2; ++b) {
      QCOMPARE(BackColor(dlg.cmd[b]), dlg.HoverIndex == b ? hilite : normal);
    }
  }
  // The back colour is what the button shows, not only a setting.
  if (dlg.HoverIndex != printerselect::kNoHover) {
    QPushButton* lit = dlg.cmd[dlg.HoverIndex];
    const QColor shown = lit->grab().toImage().pixelColor(6, lit->height() / 2);
    QVERIFY2(
        std::abs(shown.red() - hilite.red()) < 40 && std::abs(shown.blue() - hilite.blue()) < 40,
        qPrintable(shown.name()));
  }
}

void PrinterSelectTest::secondShowingListsAfresh() {
  // Two prints from one window: the second chooser lists a printer added
  // in between and offers the printer of the first print.
  std::vector<minasera::printing::PrintNotice> notices;
  PrintService service = service_;
  service.report = [&](QWidget*, const minasera::printing::PrintNotice& n) {
    notices.push_back(n);
  };
  FakeHost host;
  host.setGeometry(120, 90, 480, 300);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  int firstHover = -1;
  WhenChooserOpens(host, [&](printerselect& dlg) {
    QTest::mouseMove(dlg.cmd[0]);
    firstHover = dlg.HoverIndex;
    dlg.cmb->setCurrentText(QStringLiteral("alpha_pdf"));
    dlg.cmd[1]->click();
  });
  RunPrintPath(host, service);
  QCOMPARE(firstHover, 0);
  QCOMPARE(host.lastPrinter, std::optional(QStringLiteral("alpha_pdf")));
  QVERIFY(notices.empty());

  std::string out;
  QVERIFY2(
      cups_.run({"lpadmin", "-p", "Added_Later", "-E", "-v",
                 "file://" + cups_.outputFile("Added_Later"), "-P", cups_.root() + "/passthru.ppd"},
                &out),
      out.c_str());
  QStringList listed;
  QString shown;
  int hoverAtStart = -1;
  QPoint centreOffset;
  WhenChooserOpens(host, [&](printerselect& dlg) {
    listed = Entries(dlg.cmb);
    shown = dlg.cmb->currentText();
    hoverAtStart = dlg.HoverIndex;
    centreOffset = dlg.geometry().center() - host.geometry().center();
    dlg.cmd[0]->click();
  });
  RunPrintPath(host, service);
  QVERIFY(cups_.run({"lpadmin", "-x", "Added_Later"}));

  QVERIFY2(listed.contains(QStringLiteral("Added_Later")), qPrintable(listed.join(',')));
  QCOMPARE(listed.size(), 4);
  QCOMPARE(shown, QStringLiteral("alpha_pdf"));
  QCOMPARE(hoverAtStart, int(printerselect::kNoHover));
  QVERIFY2(centreOffset.manhattanLength() <= 2,
           qPrintable(
               QStringLiteral("off centre by %1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
  QCOMPARE(host.lastPrinter, std::optional(QStringLiteral("alpha_pdf")));
  QCOMPARE(host.events, minasera::printing::testing::kPrintedEvents);
}

void PrinterSelectTest::noPrintServer() {
  PrivateCups::pointClientsAt(cups_.root() + "/nobody-listens.sock");
  printerselect dlg(Listed(), std::nullopt, service_.colors, &parent_);
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  QCOMPARE(Entries(dlg.cmb), QStringList{QStringLiteral(" 利用可能なプリンターがありません")});
  QCOMPARE(dlg.cmb->currentIndex(), 0);
  QCOMPARE(dlg.cmd[0]->text(), QStringLiteral("閉じる"));
  QVERIFY(!dlg.cmd[1]->isEnabled());
  QCOMPARE(dlg.cmb->palette().color(QPalette::Text), ui::ColorFromValue(ui::kSunriseRed));
  QCOMPARE(dlg.cmb->palette().color(QPalette::Base), ui::ColorFromValue(ui::kSystemButtonFace));
  QTest::mouseClick(dlg.cmd[1], Qt::LeftButton);  // disabled: no effect
  QVERIFY(dlg.isVisible());
  QCOMPARE(dlg.Chosen(), std::nullopt);
  QTest::mouseClick(dlg.cmd[0], Qt::LeftButton);
  QVERIFY(!dlg.isVisible());
  QCOMPARE(dlg.Chosen(), std::nullopt);
  cups_.pointClientsHere();
  QCOMPARE(QPrinterInfo::availablePrinterNames().size(), 3);
}

int main(int argc, char** argv) {
  using namespace minasera::printing::testing;
  if (const std::string missing = MissingProgram({"cupsd", "lpadmin", "lpstat"});
      !missing.empty()) {
    return PrerequisiteMissing(missing + " is not installed (cups-daemon, cups-client)");
  }
  PrivateCups cups(kQueues, kDefault.toStdString());
  if (!cups.error().empty()) {
    std::fprintf(stderr, "FAIL: private CUPS: %s\n", cups.error().c_str());
    return 1;
  }
  QApplication app(argc, argv);
  ui::InstallFontSubstitutions();
  PrinterSelectTest test(cups);
  return QTest::qExec(&test, argc, argv);
}

#include "printer_select_test.moc"
