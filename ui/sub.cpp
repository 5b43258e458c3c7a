#include "ui/sub.h"

namespace minasera::sub {

QString HiliteColor;
QString NormalColor;
bool PrintOk = false;

}  // namespace minasera::sub
