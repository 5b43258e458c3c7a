#include "printing/printer_select.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "printing/print_words.h"
#include "ui/button_face.h"
#include "ui/button_hover.h"
#include "ui/colors.h"
#include "ui/fonts.h"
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

printerselect::printerselect(const PrinterList& listed, const std::optional<QString>& preselected,
                             const sub::Colors& colors, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      colors_(colors) {
  setObjectName(QStringLiteral("printerselect"));
  setWindowTitle(QString::fromUtf8(kChooserTitle));
  setFixedSize(ui::Px(3585), ui::Px(1260));
  setMouseTracking(true);
  // The main window's face, also when shown without it.
  setFont(ui::DesignFont(ui::kPGothic, 9, false));

  cmb = new QComboBox(this);
  cmb->setObjectName(QStringLiteral("cmb"));
  cmb->setEditable(false);
  cmb->setGeometry(ui::TwipsRect(240, 240, 3135, 300));
  SetListColors(cmb, kListWhite, kListBlack);

  cmd[1] = MakeButton(this, "cmd1", QString::fromUtf8(kChooserPrintCaption),
                      ui::TwipsRect(600, 720, 1095, 375));
  cmd[0] = MakeButton(this, "cmd0", QString::fromUtf8(kChooserCancelCaption),
                      ui::TwipsRect(1920, 720, 1095, 375));
  for (int i = 0; i < 2; ++i) {
    cmd[i]->installEventFilter(this);
    connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
  }
  Load(listed, preselected);
}

void printerselect::Load(const PrinterList& listed, const std::optional<QString>& preselected) {
  for (const QString& name : listed.names) {
    cmb->addItem(name);
  }
  if (cmb->count() > 0) {
    const int current = cmb->findText(preselected.value_or(listed.defaultName),
                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmb->setCurrentIndex(current >= 0 ? current : 0);
    return;
  }
  cmb->addItem(QString::fromUtf8(kNoPrinterEntry));
  SetListColors(cmb, ui::kSystemButtonFace, ui::kSunriseRed);
  cmd[0]->setText(QString::fromUtf8(kChooserCloseCaption));
  cmd[1]->setEnabled(false);
  cmb->setCurrentIndex(0);
}

void printerselect::cmd_Click(int index) {
  if (index == 1) {
    chosen_ = cmb->currentText();
    accept();
  } else {
    chosen_.reset();
    reject();
  }
}

void printerselect::cmd_MouseMove(int index) {
  ui::HoverOnto(cmd, index, HoverIndex, colors_);
}

void printerselect::printerselect_MouseMove() {
  ui::HoverOff(cmd, kNoHover, HoverIndex, colors_);
}

bool printerselect::eventFilter(QObject* watched, QEvent* event) {
  if (const std::optional<int> over = ui::ButtonMovedOver(cmd, watched, event)) {
    if (*over == ui::kOverSurface) {
      printerselect_MouseMove();
    } else {
      cmd_MouseMove(*over);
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

std::optional<QString> ShowPrinterSelect(QWidget* parent, const PrinterList& listed,
                                         const std::optional<QString>& preselected,
                                         const sub::Colors& colors) {
  printerselect dialog(listed, preselected, colors, parent);
  if (parent != nullptr) {
    // Client area on client area: frames differ between window systems.
    const QPoint centre = parent->window()->geometry().center();
    dialog.setGeometry(QRect(centre - dialog.rect().center(), dialog.size()));
  }
  dialog.exec();
  return dialog.Chosen();
}

}  // namespace minasera::printing
