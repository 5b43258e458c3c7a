#include "printing/printer_select.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "printing/current_printer.h"
#include "ui/button_face.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/sub.h"
#include "ui/twips.h"

namespace minasera::printing {

namespace {

constexpr std::uint32_t kListWhite = 0xFFFFFF;
constexpr std::uint32_t kListBlack = 0x000000;

void SetListColors(QComboBox* list, std::uint32_t back, std::uint32_t fore) {
  QPalette p = list->palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
    p.setColor(role, ui::ColorFromValue(back));
  }
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
    p.setColor(role, ui::ColorFromValue(fore));
  }
  list->setPalette(p);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(place);
  // Pointer moves over a button arrive without a mouse button pressed.
  b->setMouseTracking(true);
  ui::SetButtonFace(b, ui::kSystemButtonFace);
  return b;
}

}  // namespace

printerselect::printerselect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("printerselect"));
  setWindowTitle(QStringLiteral(" プリンター選択"));
  setFixedSize(ui::Px(3585), ui::Px(1260));
  setMouseTracking(true);
  // The main window's face, also when shown without it.
  setFont(ui::DesignFont(ui::kPGothic, 9, false));

  cmb = new QComboBox(this);
  cmb->setObjectName(QStringLiteral("cmb"));
  cmb->setEditable(false);
  cmb->setGeometry(ui::TwipsRect(240, 240, 3135, 300));
  SetListColors(cmb, kListWhite, kListBlack);

  cmd[1] = MakeButton(this, "cmd1", QStringLiteral("印刷"), ui::TwipsRect(600, 720, 1095, 375));
  cmd[0] =
      MakeButton(this, "cmd0", QStringLiteral("キャンセル"), ui::TwipsRect(1920, 720, 1095, 375));
  for (int i = 0; i < 2; ++i) {
    cmd[i]->installEventFilter(this);
    connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
  }
  Load();
}

void printerselect::Load() {
  listed_ = ListPrinters();
  for (const QString& name : listed_.names) {
    cmb->addItem(name);
  }
  if (cmb->count() > 0) {
    const int current = cmb->findText(ChosenPrinterName().value_or(listed_.defaultName),
                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmb->setCurrentIndex(current >= 0 ? current : 0);
    return;
  }
  cmb->addItem(QStringLiteral(" 利用可能なプリンターがありません"));
  SetListColors(cmb, ui::kSystemButtonFace, ui::kSunriseRed);
  cmd[0]->setText(QStringLiteral("閉じる"));
  cmd[1]->setEnabled(false);
  cmb->setCurrentIndex(0);
}

void printerselect::cmd_Click(int index) {
  if (index == 1) {
    // The list's text becomes the current printer whether or not the
    // service still has that queue: printing on the previous printer would
    // put the page where the user did not ask for it, and the print path
    // checks the queue and reports it missing. So the walk over the
    // installed printers would change nothing and is left out: it was one
    // more wait on the print service.
    SetCurrentPrinterName(cmb->currentText());
    sub::PrintOk = true;
    accept();
  } else {
    sub::PrintOk = false;
    reject();
  }
}

void printerselect::cmd_MouseMove(int index) {
  if (HoverIndex == index) {
    return;
  }
  ui::SetButtonBack(cmd[0], sub::NormalColor);
  ui::SetButtonBack(cmd[1], sub::NormalColor);
  ui::SetButtonBack(cmd[index], sub::HiliteColor);
  HoverIndex = static_cast<std::int16_t>(index);
}

void printerselect::printerselect_MouseMove() {
  if (HoverIndex == kNoHover) {
    return;
  }
  ui::SetButtonBack(cmd[0], sub::NormalColor);
  ui::SetButtonBack(cmd[1], sub::NormalColor);
  HoverIndex = kNoHover;
}

bool printerselect::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (int i = 0; i < 2; ++i) {
      if (watched != cmd[i]) {
        continue;
      }
      // A disabled button raises no pointer events: the pointer is over
      // the dialog's background there.
      if (cmd[i]->isEnabled()) {
        cmd_MouseMove(i);
      } else {
        printerselect_MouseMove();
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void printerselect::mouseMoveEvent(QMouseEvent* event) {
  // Moves a child ignores are passed up here too; only the background counts.
  if (childAt(event->position().toPoint()) == nullptr) {
    printerselect_MouseMove();
  }
  QDialog::mouseMoveEvent(event);
}

PrinterList ShowPrinterSelect(QWidget* parent) {
  printerselect dialog(parent);
  if (dialog.Listed().trouble == PrintTrouble::ServerNotAnswering) {
    return dialog.Listed();
  }
  if (parent != nullptr) {
    // Client area on client area: frames differ between window systems.
    const QPoint centre = parent->window()->geometry().center();
    dialog.setGeometry(QRect(centre - dialog.rect().center(), dialog.size()));
  }
  dialog.exec();
  return dialog.Listed();
}

}  // namespace minasera::printing
