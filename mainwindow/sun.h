#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "mainwindow/grid.h"
#include "printing/print_path.h"
#include "printing/print_service.h"
#include "solar/coef.h"
#include "stations/selection.h"
#include "ui/sub.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace minasera::graph {
class AnnualGraph;
}

namespace minasera::mainwindow {

class StationMemory;
class TabControl;

// The main window sun: the station and year lists, the station data, the
// print and exit buttons and the two tabs with the annual table and the
// annual graph. Construction lays the controls out at their places and
// runs sun Load; nothing is computed until a station is chosen after the
// window's first activation, which its first show stands for as well.
//
// A start station (SetStartStation, else the one a StationMemory kept) is
// chosen on that first activation with the same cmb Click as a user's
// choice. A text that is no entry of the station list, the separator and
// the empty text choose nothing: the window opens as without one. Every
// station chosen afterwards, by a user or by start-up, is kept in the
// memory; a separator is not. Without a memory nothing is kept or read.
//
// The clock is read through ui::CurrentDateText() only. A date text whose
// year, month or day does not fit 16 bits (only a text of another layout
// can make that) is treated as "no usable date": start-up leaves the year
// list empty and the marker unplaced, the marker stays hidden and today's
// cells are left alone, and with no year chosen a station computes
// nothing. A year outside 1901-2099 leaves the table and graph empty and
// says so in a message box.
class Sun : public QWidget, public printing::PrintHost {
  Q_OBJECT

 public:
  explicit Sun(QWidget* parent = nullptr);
  ~Sun() override;

  // Start-up, before the first activation; the memory must outlive the
  // window.
  void SetStationMemory(StationMemory* memory) { memory_ = memory; }
  void SetStartStation(const QString& station) { startStation_ = station; }

  // Event handlers, called by the controls' events; public so that a caller
  // can raise them deterministically.
  void activate();               // sun Activate
  void cmbClick();               // cmb Click, for either list
  void SSTabClick();             // after the tab in front has changed
  void cmdClick(int index);      // 0 print, 1 exit
  void cmdMouseMove(int index);  // pointer over cmd(index)
  void sunMouseMove();           // pointer over the window's surface or SSTab

  // Form-level procedures.
  void Setgrid();
  // The year of cmb(1) for the station of cmb(0). False when the year is
  // outside 1901-2099, whose days the four-year rule counts right; table
  // and graph are then empty, the marker hidden, and a non-modal message
  // names the year.
  bool Calyear();
  void Drawgraph();

  // Form-level state.
  bool Activated = false;
  bool TableFresh = false;
  static constexpr std::int16_t kNoHover = 99;
  std::int16_t HoverIndex = kNoHover;  // highlighted button, kNoHover none
  bool LeapYear = false;
  std::int16_t CurYear = 0;
  std::int16_t CurMonth = 0;
  std::int16_t CurDay = 0;
  QString VersionText;
  // The module sub's colours of the buttons, set by Load; the print
  // service hands them to the printer chooser.
  sub::Colors ButtonColors;
  solar::Coef Coef;
  // Icao, Elev, LatText and LonText of the last computed station.
  const stations::StationState& Station() const { return station_; }

  // Controls.
  QComboBox* cmb(int index) const;
  QPushButton* cmd(int index) const;
  QLabel* lbl(int index) const;  // 0 .. 38; 3 .. 30 live on Picture1
  Grid& grid() { return *grid_; }
  const Grid& grid() const { return *grid_; }
  graph::AnnualGraph* Picture1() const { return picture_; }
  TabControl* SSTab() const { return tab_; }
  QFrame* Frame1(int index) const;
  QLabel* Label1(int index) const;
  QLabel* Image1() const { return image1_; }

  // What this window's prints talk through: the window's own print service
  // (printing::PrintService's defaults with ButtonColors), which a test may
  // change before it prints.
  printing::PrintService& printService() { return printService_; }

  // printing::PrintHost
  QWidget* window() override { return this; }
  int currentTab() const override;
  void setPrintCaption(const QString& caption) override;
  void setBusy(bool busy) override;
  printing::TablePage tablePage() const override;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Design();
  void DesignTitle();
  void DesignStationFrame();
  void DesignButtons();
  void DesignTabs();
  void Load();
  void FillYearList(std::int16_t year);
  void PlaceMarker(std::int16_t month, std::int16_t day, std::int16_t year);
  std::optional<std::int16_t> CurrentYear() const;
  void PaintTodayCells();
  void SetButtonBack(int index, const QString& colorText);
  void ReportYearOutOfRange(const QString& yearText);
  void ClearForYear(const QString& yearText);
  void ChooseStartStation();

  std::array<QComboBox*, 2> cmb_{};
  std::array<QPushButton*, 2> cmd_{};
  std::array<QLabel*, 39> lbl_{};  // window labels; 3 .. 30 are Picture1's
  std::array<QFrame*, 12> frame1_{};
  std::array<QLabel*, 12> label1_{};
  QLabel* image1_ = nullptr;
  QFrame* frame_ = nullptr;
  TabControl* tab_ = nullptr;
  std::unique_ptr<Grid> grid_;
  graph::AnnualGraph* picture_ = nullptr;
  stations::StationState station_;
  StationMemory* memory_ = nullptr;
  QString startStation_;
  printing::PrintService printService_;
};

}  // namespace minasera::mainwindow
