#include "mainwindow/sun.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include "graph/annual_graph.h"
#include "graph/today_marker.h"
#include "mainwindow/station_memory.h"
#include "mainwindow/tab_control.h"
#include "solar/int16.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "stations/date_text.h"
#include "stations/messages.h"
#include "stations/program_name.h"
#include "stations/text_value.h"
#include "ui/button_face.h"
#include "ui/button_hover.h"
#include "ui/clock.h"
#include "ui/colors.h"
#include "ui/sub.h"
#include "ui/text_view.h"

// Resources of a static library are registered by hand, outside any namespace.
static void InitResources() {
  Q_INIT_RESOURCE(mainwindow);
}

namespace minasera::mainwindow {

Sun::Sun(QWidget* parent) : QWidget(parent) {
  InitResources();
  setObjectName(QStringLiteral("sun"));
  Design();
  Load();
}

Sun::~Sun() = default;

void Sun::Load() {
  Activated = false;
  TableFresh = false;
  HoverIndex = kNoHover;
  ButtonColors.HiliteColor = ui::ColorText(ui::kHiliteGrey);
  ButtonColors.NormalColor = ui::ColorText(ui::kSystemButtonFace);
  printService_.colors = ButtonColors;
  VersionText = QStringLiteral(MINASERA_VERSION);
  setWindowTitle(QString::fromStdString(stations::WindowCaption(VersionText.toStdString())));
  for (std::string_view name : stations::StationList()) {
    cmb(0)->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  cmb(0)->setCurrentIndex(-1);

  std::optional<stations::DateParts> today;
  try {
    today = stations::ReadDateText(ui::View(ui::CurrentDateText()));
  } catch (const solar::Int16Overflow&) {
    // No usable date: no year list and no marker place (see the class).
  }
  if (today) {
    FillYearList(today->year);
  }
  Setgrid();
  if (today) {
    PlaceMarker(today->month, today->day, today->year);
  }
  Coef = solar::Coef::Load();
}

void Sun::FillYearList(std::int16_t year) {
  // The texts are formed beyond 16 bits; only the computation is bounded.
  for (int y = year - stations::kYearsBeforeToday; y <= year + stations::kYearsAfterToday; ++y) {
    cmb(1)->addItem(QString::number(y));
  }
  cmb(1)->setCurrentText(QString::number(year));
}

void Sun::PlaceMarker(std::int16_t month, std::int16_t day, std::int16_t year) {
  try {
    picture_->SetMarkerX(graph::MarkerX(month, day, year));
  } catch (const solar::Int16Overflow&) {
    // A month or day of another layout: the marker keeps its place.
  }
}

std::optional<std::int16_t> Sun::CurrentYear() const {
  try {
    return stations::CurrentYearOf(ui::View(ui::CurrentDateText()));
  } catch (const solar::Int16Overflow&) {
    return std::nullopt;
  }
}

void Sun::activate() {
  if (!Activated) {
    Activated = true;
    ChooseStartStation();
  }
}

void Sun::ChooseStartStation() {
  QString station = startStation_;
  if (station.isEmpty() && memory_ != nullptr) {
    station = memory_->Load();
  }
  const int row = station.isEmpty() ? -1 : cmb(0)->findText(station);
  if (row < 0 || stations::IsSeparator(ui::View(station))) {
    return;
  }
  cmb(0)->setCurrentIndex(row);
  cmbClick();
}

bool Sun::event(QEvent* event) {
  // The first show counts as the first activation: without a window
  // manager, or under focus-stealing prevention, the window may never be
  // activated. Start-up's own year selection comes before the show and is
  // never reported as a user's choice (cmb Click follows activated only).
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
    activate();
  }
  return QWidget::event(event);
}

void Sun::cmbClick() {
  if (!Activated) {
    return;
  }
  const std::optional<std::int16_t> year = CurrentYear();
  picture_->SetMarkerVisible(year && stations::Val(ui::View(cmb(1)->currentText())) == *year);
  const QString station = cmb(0)->currentText();
  if (stations::IsSeparator(ui::View(station))) {
    Setgrid();
    Drawgraph();
    picture_->SetMarkerVisible(false);
    // An empty table is nothing to print, as at start.
    cmd(0)->setEnabled(false);
    return;
  }
  if (!station.isEmpty() && memory_ != nullptr) {
    memory_->Save(station);
  }
  // An odd clock can leave the year list empty: then there is no year to
  // compute. A year the table cannot count empties it, and an empty table
  // is nothing to print.
  if (!station.isEmpty() && !cmb(1)->currentText().isEmpty()) {
    cmd(0)->setEnabled(Calyear());
  }
}

void Sun::SSTabClick() {
  if (cmb(0)->currentText().isEmpty()) {
    return;
  }
  if (tab_->Tab() == 0) {
    TableFresh = true;
    for (QFrame* f : frame1_) {
      f->setVisible(true);
    }
  } else if (TableFresh && tab_->Tab() == 1) {
    Drawgraph();
    TableFresh = false;
    for (QFrame* f : frame1_) {
      f->setVisible(false);
    }
  }
}

void Sun::cmdClick(int index) {
  if (index == 0) {
    printing::RunPrintPath(*this, printService_);
  } else if (index == 1) {
    close();
  }
}

void Sun::SetButtonBack(int index, const QString& colorText) {
  ui::SetButtonBack(cmd(index), colorText);
}

void Sun::cmdMouseMove(int index) {
  ui::HoverOnto(cmd_, index, HoverIndex, ButtonColors);
}

void Sun::sunMouseMove() {
  ui::HoverOff(cmd_, kNoHover, HoverIndex, ButtonColors);
}

void Sun::mouseMoveEvent(QMouseEvent* event) {
  // A button passes up the moves it does not need (no mouse button held);
  // eventFilter has taken them as the button's, not the surface's.
  const QWidget* under = childAt(event->position().toPoint());
  if (under != cmd(0) && under != cmd(1)) {
    sunMouseMove();
  }
  event->accept();
}

bool Sun::eventFilter(QObject* watched, QEvent* event) {
  if (const std::optional<int> over = ui::ButtonMovedOver(cmd_, watched, event)) {
    if (*over == ui::kOverSurface) {
      sunMouseMove();
    } else {
      cmdMouseMove(*over);
    }
  }
  // The move goes on to the button, which needs it to let go of a press
  // dragged off it.
  return QWidget::eventFilter(watched, event);
}

void Sun::ReportYearOutOfRange(const QString& yearText) {
  auto* box =
      new QMessageBox(QMessageBox::Warning, windowTitle(),
                      QString::fromStdString(stations::YearOutOfRangeText(yearText.toStdString())),
                      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("yearOutOfRange"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

QComboBox* Sun::cmb(int index) const {
  return cmb_.at(static_cast<std::size_t>(index));
}
QPushButton* Sun::cmd(int index) const {
  return cmd_.at(static_cast<std::size_t>(index));
}
QFrame* Sun::Frame1(int index) const {
  return frame1_.at(static_cast<std::size_t>(index));
}
QLabel* Sun::Label1(int index) const {
  return label1_.at(static_cast<std::size_t>(index));
}

QLabel* Sun::lbl(int index) const {
  if (index >= 3 && index <= 30) {
    return picture_->lbl(index);
  }
  return lbl_.at(static_cast<std::size_t>(index));
}

}  // namespace minasera::mainwindow
