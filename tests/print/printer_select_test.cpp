// The printer chooser against a private CUPS with three queues, and with no
// print server at all.
#define QTEST_QPA_MOUSE_HANDLING
#include <QComboBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest>

#include "printing/current_printer.h"
#include "printing/printer_select.h"
#include "tests/print/modal.h"
#include "tests/print/private_cups.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/sub.h"
#include "ui/twips.h"

namespace sub = minasera::sub;
namespace ui = minasera::ui;
using minasera::printing::CurrentPrinterName;
using minasera::printing::ForgetCurrentPrinter;
using minasera::printing::printerselect;
using minasera::printing::SetCurrentPrinterName;
using minasera::printing::ShowPrinterSelect;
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

}  // namespace

class PrinterSelectTest : public QObject {
  Q_OBJECT

 public:
  explicit PrinterSelectTest(PrivateCups& cups) : cups_(cups) {}

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void windowAndControls();
  void listsThePrintersInTheServicesOrder();
  void preselection_data();
  void preselection();
  void printMakesTheChoiceCurrent();
  void cancelChangesNothing_data();
  void cancelChangesNothing();
  void windowCloseLeavesPrintOk();
  void hover_data();
  void hover();
  void secondShowingListsAfresh();
  void noPrintServer();

 private:
  PrivateCups& cups_;
  QWidget parent_;
};

void PrinterSelectTest::initTestCase() {
  sub::HiliteColor = QStringLiteral("8421504");
  sub::NormalColor = QStringLiteral("-2147483633");
  parent_.setGeometry(100, 80, 900, 640);
  parent_.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent_));
}

void PrinterSelectTest::init() {
  ForgetCurrentPrinter();
  sub::PrintOk = false;
}

void PrinterSelectTest::cleanupTestCase() {
  cups_.pointClientsHere();
}

void PrinterSelectTest::windowAndControls() {
  printerselect dlg(&parent_);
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
  printerselect dlg(&parent_);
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
  if (!current.isEmpty()) {
    SetCurrentPrinterName(current);
  }
  printerselect dlg(&parent_);
  QCOMPARE(dlg.cmb->currentText(), shown);
}

void PrinterSelectTest::printMakesTheChoiceCurrent() {
  printerselect dlg(&parent_);
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  dlg.cmb->setCurrentText(QStringLiteral("Zeta_Raw"));
  QTest::mouseClick(dlg.cmd[1], Qt::LeftButton);
  QVERIFY(sub::PrintOk);
  QCOMPARE(CurrentPrinterName(), QStringLiteral("Zeta_Raw"));
  QVERIFY(!dlg.isVisible());
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void PrinterSelectTest::cancelChangesNothing_data() {
  QTest::addColumn<bool>("printOkBefore");
  QTest::addColumn<QString>("current");
  QTest::addRow("default printer") << false << QString();
  QTest::addRow("chosen before, PrintOk left set") << true << QStringLiteral("alpha_pdf");
}

void PrinterSelectTest::cancelChangesNothing() {
  QFETCH(bool, printOkBefore);
  QFETCH(QString, current);
  if (!current.isEmpty()) {
    SetCurrentPrinterName(current);
  }
  const QString before = CurrentPrinterName();
  sub::PrintOk = printOkBefore;
  printerselect dlg(&parent_);
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  dlg.cmb->setCurrentText(QStringLiteral("Zeta_Raw"));
  QTest::mouseClick(dlg.cmd[0], Qt::LeftButton);
  QVERIFY(!sub::PrintOk);
  QCOMPARE(CurrentPrinterName(), before);
  QVERIFY(!dlg.isVisible());
}

void PrinterSelectTest::windowCloseLeavesPrintOk() {
  for (bool printOk : {false, true}) {
    sub::PrintOk = printOk;
    printerselect dlg(&parent_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.cmb->setCurrentText(QStringLiteral("Zeta_Raw"));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(sub::PrintOk, printOk);
    QCOMPARE(CurrentPrinterName(), kDefault);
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
  printerselect dlg(&parent_);
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  const QColor hilite = ui::ColorFromText(sub::HiliteColor);
  const QColor normal = ui::ColorFromText(sub::NormalColor);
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
  int firstHover = -1;
  WhenChooserOpens([&](printerselect& dlg) {
    QTest::mouseMove(dlg.cmd[0]);
    firstHover = dlg.HoverIndex;
    dlg.cmb->setCurrentText(QStringLiteral("alpha_pdf"));
    dlg.cmd[1]->click();
  });
  ShowPrinterSelect(&parent_);
  QCOMPARE(firstHover, 0);
  QVERIFY(sub::PrintOk);
  QCOMPARE(CurrentPrinterName(), QStringLiteral("alpha_pdf"));

  std::string out;
  QVERIFY2(
      cups_.run({"lpadmin", "-p", "Added_Later", "-E", "-v",
                 "file://" + cups_.outputFile("Added_Later"), "-P", cups_.root() + "/passthru.ppd"},
                &out),
      out.c_str());
  sub::PrintOk = false;
  QStringList listed;
  QString shown;
  int hoverAtStart = -1;
  QPoint centreOffset;
  WhenChooserOpens([&](printerselect& dlg) {
    listed = Entries(dlg.cmb);
    shown = dlg.cmb->currentText();
    hoverAtStart = dlg.HoverIndex;
    centreOffset = dlg.geometry().center() - parent_.geometry().center();
    dlg.cmd[0]->click();
  });
  ShowPrinterSelect(&parent_);
  QVERIFY(cups_.run({"lpadmin", "-x", "Added_Later"}));

  QVERIFY2(listed.contains(QStringLiteral("Added_Later")), qPrintable(listed.join(',')));
  QCOMPARE(listed.size(), 4);
  QCOMPARE(shown, QStringLiteral("alpha_pdf"));
  QCOMPARE(hoverAtStart, int(printerselect::kNoHover));
  QVERIFY2(centreOffset.manhattanLength() <= 2,
           qPrintable(
               QStringLiteral("off centre by %1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
  QVERIFY(!sub::PrintOk);
}

void PrinterSelectTest::noPrintServer() {
  PrivateCups::pointClientsAt(cups_.root() + "/nobody-listens.sock");
  printerselect dlg(&parent_);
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
  QVERIFY(!sub::PrintOk);
  QTest::mouseClick(dlg.cmd[0], Qt::LeftButton);
  QVERIFY(!dlg.isVisible());
  QVERIFY(!sub::PrintOk);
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
