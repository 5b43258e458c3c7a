#include "tests/soak/soak_loops.h"

#include <unistd.h>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "mainwindow/sun.h"
#include "mainwindow/tab_control.h"
#include "printing/cups/connection.h"
#include "printing/cups/printer_list.h"
#include "printing/printer_select.h"
#include "tests/gui/gui_fixture.h"

namespace minasera::soak {

namespace {

// Coprime with the 188 entries of the station list, so one pass of 188
// station steps visits each entry once; 37 apart, the separators at 130 and
// 140 are not met back to back.
constexpr int kStationStride = 37;
constexpr int kYearStride = 5;  // coprime with the twelve years of the list

}  // namespace

int ShowAndCloseChooser(QWidget* parent, const sub::Colors& colors, int times,
                        const std::function<void(printing::printerselect&)>& inspect) {
  int closedByTimer = 0;
  QTimer closer;
  // The dialog is modal, so the click has to come from inside its own
  // event loop; the timer fires there once the dialog is up.
  closer.setInterval(1);
  QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
    auto* dialog = qobject_cast<printing::printerselect*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    if (inspect) {
      inspect(*dialog);
    }
    ++closedByTimer;
    QTest::mouseClick(dialog->cmd[0], Qt::LeftButton);
  });
  closer.start();
  for (int i = 0; i < times; ++i) {
    printing::PrinterList listed;
    {
      printing::CupsConnection connection(printing::DeadlineIn(printing::kPrintServiceBound));
      listed = printing::ListPrinters(connection);
    }
    printing::ShowPrinterSelect(parent, listed, std::nullopt, colors);
  }
  closer.stop();
  return closedByTimer;
}

void CycleSelections(mainwindow::Sun& sun, int first, int times,
                     const std::function<void(const Selection&)>& after) {
  QComboBox* stations = sun.cmb(0);
  QComboBox* years = sun.cmb(1);
  for (int step = first; step < first + times; ++step) {
    Selection s;
    QComboBox* list = stations;
    int row = 0;
    if (step % 4 == 3) {
      s.list = 1;
      list = years;
      row = (step / 4 * kYearStride) % years->count();
    } else {
      const int stationStep = step - step / 4;
      row = (stationStep * kStationStride) % stations->count();
    }
    s.text = list->itemText(row);
    list->setCurrentIndex(row);
    emit list->activated(row);
    QApplication::processEvents();
    if (after) {
      after(s);
    }
  }
}

void ChangeTabs(mainwindow::Sun& sun, int times, const std::function<void(int tab)>& after) {
  for (int i = 0; i < times; ++i) {
    guitest::ClickTab(sun, 1 - sun.SSTab()->Tab());
    QApplication::processEvents();
    if (after) {
      after(sun.SSTab()->Tab());
    }
  }
}

long ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  if (!(statm >> size >> resident)) {
    return 0;
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace minasera::soak
