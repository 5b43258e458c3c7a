#pragma once

#include <QString>

// Globals of the module sub, shared by the main window and the printer
// chooser. The two colours are held as decimal texts of colour values and
// converted back with ColorFromText at every use.
namespace minasera::sub {

extern QString HiliteColor;  // "8421504", mid grey: a button under the pointer
extern QString NormalColor;  // "-2147483633", the system button face

}  // namespace minasera::sub
