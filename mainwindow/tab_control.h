#pragma once

#include <QWidget>
#include <array>

class QTabBar;

namespace minasera::mainwindow {

// The tab control SSTab: a strip of two tabs over two pages that both cover
// the whole control, so that controls on a page are placed in the
// control's own coordinates, tab strip included. Only the page of the tab
// in front is shown.
class TabControl : public QWidget {
  Q_OBJECT

 public:
  TabControl(QWidget* parent, const QString& caption0, const QString& caption1);

  // 0 or 1, the tab in front.
  int Tab() const;
  void SetTab(int tab);
  QWidget* Page(int tab) const { return pages_.at(static_cast<std::size_t>(tab)); }
  QTabBar* Bar() const { return bar_; }

 signals:
  // After the tab in front has changed.
  void Click();
  // The pointer moves over the control outside the controls on its pages.
  void PointerMove();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPage(int tab);

  QTabBar* bar_;
  std::array<QWidget*, 2> pages_{};
};

}  // namespace minasera::mainwindow
