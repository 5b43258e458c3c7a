#pragma once

#include <QString>
#include <functional>

#include "ui/sub.h"

class QWidget;

namespace minasera::printing {
class printerselect;
}
namespace minasera::mainwindow {
class Sun;
}

// The three loops of the soak test and the soak benchmark: the printer
// chooser shown and closed, station and year choices through the lists'
// Click handler, and tab changes by clicking the tab strip. Each step runs
// to its end and lets the window paint what it left.
namespace minasera::soak {

// Shows the printer chooser over parent `times` times through
// ShowPrinterSelect, in colors, each time with the printers listed afresh as a print
// lists them (ListPrinters on a connection of its own); each showing is closed by a click on its
// cancel (or, with no printer, close) button from a timer, after inspect (if given) has looked at
// the open dialog. Returns the number of showings that were closed that way; a showing closed
// otherwise means the timer never found it.
int ShowAndCloseChooser(QWidget* parent, const sub::Colors& colors, int times,
                        const std::function<void(printing::printerselect&)>& inspect = {});

// One step of the selection cycle.
struct Selection {
  int list = 0;  // 0 station list, 1 year list
  QString text;  // the entry chosen
};

// `times` choices in the lists of an activated window, raised the way the
// lists raise cmb Click (the entry made current, then activated). Three of
// four steps choose a station, walking the station list with a stride that
// reaches every entry, separators included, within one pass; every fourth
// chooses a year. Step `first` of the cycle comes first, so that rounds
// carry on where the last one stopped. after (if given) runs after each step.
void CycleSelections(mainwindow::Sun& sun, int first, int times,
                     const std::function<void(const Selection&)>& after = {});

// `times` clicks on the tab strip, each on the tab not in front; after (if
// given) runs after each with the tab now in front.
void ChangeTabs(mainwindow::Sun& sun, int times, const std::function<void(int tab)>& after = {});

// Resident set size of this process in KiB (from /proc/self/statm), 0 where
// it cannot be read.
long ResidentKib();

}  // namespace minasera::soak
