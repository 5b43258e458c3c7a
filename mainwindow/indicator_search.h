#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;

namespace minasera::mainwindow {

// Choosing a station by its location indicator: with the station list
// focused, open or closed, letters typed less than kInterval apart spell
// an indicator (case ignored). Once they spell one, the first station of
// the list that has it is chosen and the list raises activated, as for any
// choice by keyboard, and the open list closes. Letters that begin no
// indicator change nothing here and go on to the list's own search on the
// names' first characters (the names beginning "SBS"), as does every other
// key.
class IndicatorSearch : public QObject {
 public:
  static constexpr int kInterval = 1000;  // ms between two letters

  // Watches list and its popup; owned by list.
  explicit IndicatorSearch(QComboBox* list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the letter was taken as part of an indicator.
  bool Type(QChar letter);
  bool Begins(const QString& prefix) const;
  int RowOf(const QString& indicator) const;  // -1 for none
  void Choose(int row);

  QComboBox* list_;
  QString typed_;
  QElapsedTimer sinceLast_;
};

}  // namespace minasera::mainwindow
