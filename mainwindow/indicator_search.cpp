/*
 * Turns letters typed on a combo box or its open popup into the choice of a row. The event filter
 * hands plain letters to Type, which gathers them in typed_, compares them with the rows'
 * indicators and chooses a row on a full match. A letter that is taken stops at the filter. The
 * rows are read anew for each letter, so the list may be filled after construction.
 */
#include "mainwindow/indicator_search.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

#include "stations/catalogue.h"

namespace minasera::mainwindow {

namespace {

// The indicator of the station on a row of the list; empty for a
// separator or a station without one.
QString IndicatorAt(const QComboBox& list, int row) {
  const stations::StationRecord* r = stations::FindStation(list.itemText(row).toStdString());
  return r == nullptr ? QString() : QString::fromLatin1(r->Indicator.data(), r->Indicator.size());
}

bool IsPlainLetter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if ((key.modifiers() & chords) != 0 || key.text().size() != 1) {
    return false;
  }
  const char16_t c = key.text().front().unicode();
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

IndicatorSearch::IndicatorSearch(QComboBox* list) : QObject(list), list_(list) {
  list_->installEventFilter(this);
  list_->view()->installEventFilter(this);
}

bool IndicatorSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == list_ || watched == list_->view())) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsPlainLetter(*key) && Type(key->text().front())) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

bool IndicatorSearch::Type(QChar letter) {
  if (!sinceLast_.isValid() || sinceLast_.elapsed() > kInterval) {
    typed_.clear();
  }
  sinceLast_.start();
  const QChar upper = letter.toUpper();
  // A letter that continues no indicator may begin a new one.
  if (Begins(typed_ + upper)) {
    typed_ += upper;
  } else if (Begins(upper)) {
    // With only ABCD and XYZW in the list, typing A, B, X drops AB and goes on from X.
    typed_ = upper;
  } else {
    typed_.clear();
    return false;
  }
  const int row = RowOf(typed_);
  if (row >= 0) {
    // Emptied so that the next letter starts a new indicator, however soon it comes.
    typed_.clear();
    Choose(row);
  }
  return true;
}

bool IndicatorSearch::Begins(const QString& prefix) const {
  for (int row = 0; row < list_->count(); ++row) {
    // The prefix has at least one letter here, so a row with an empty indicator never matches.
    if (IndicatorAt(*list_, row).startsWith(prefix)) {
      return true;
    }
  }
  return false;
}

int IndicatorSearch::RowOf(const QString& indicator) const {
  for (int row = 0; row < list_->count(); ++row) {
    if (IndicatorAt(*list_, row) == indicator) {
      return row;
    }
  }
  return -1;
}

void IndicatorSearch::Choose(int row) {
  list_->hidePopup();
  list_->setCurrentIndex(row);
  // setCurrentIndex alone does not raise activated; it comes first because a receiver may read the
  // current text.
  emit list_->activated(row);
  emit list_->textActivated(list_->itemText(row));
}

}  // namespace minasera::mainwindow
