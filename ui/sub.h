#pragma once

#include <QString>

// The module sub: what the main window and the printer chooser share, the
// colours of a command button under the pointer and of the others. The
// main window's Load sets them, and its print service hands them to the
// chooser. Held as decimal texts of colour values and converted back with
// ColorFromText at every use.
namespace minasera::sub {

struct Colors {
  QString HiliteColor;  // "8421504", mid grey: a button under the pointer
  QString NormalColor;  // "-2147483633", the system button face
};

}  // namespace minasera::sub
