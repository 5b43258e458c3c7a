#include "ui/sub.h"

namespace minasera::sub {

QString HiliteColor;
QString NormalColor;

}  // namespace minasera::sub
