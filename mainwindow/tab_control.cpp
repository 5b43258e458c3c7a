/*
 * Keeps two full-size pages in step with a tab bar, whose current index is the sole record of the
 * tab in front. A user's choice and SetTab() take the same path: the bar's currentChanged shows
 * the page, then Click() goes out. Pointer moves are reported both by the control's own handler
 * and by a filter on the bar.
 */
#include "mainwindow/tab_control.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace minasera::mainwindow {

TabControl::TabControl(QWidget* parent, const QString& caption0, const QString& caption1)
    : QWidget(parent), bar_(new QTabBar(this)) {
  setObjectName(QStringLiteral("SSTab"));
  setMouseTracking(true);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("SSTabPage%1").arg(i));
    // A page ignores the pointer moves over its bare surface, which then
    // reach the control itself.
    page->setMouseTracking(true);
    pages_[i] = page;
  }
  bar_->addTab(caption0);
  bar_->addTab(caption1);
  bar_->setDrawBase(false);
  bar_->setMouseTracking(true);
  bar_->installEventFilter(this);
  bar_->raise();
  ShowPage(0);
  // Connected after the tabs are added, since adding the first makes it current and would emit
  // Click() during construction.
  connect(bar_, &QTabBar::currentChanged, this, [this](int tab) {
    ShowPage(tab);
    emit Click();
  });
}

int TabControl::Tab() const {
  return bar_->currentIndex();
}

void TabControl::SetTab(int tab) {
  bar_->setCurrentIndex(tab);
}

void TabControl::ShowPage(int tab) {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setVisible(static_cast<int>(i) == tab);
  }
  // The pages cover the strip too and would hide a bar stacked beneath them.
  bar_->raise();
}

void TabControl::resizeEvent(QResizeEvent* /*event*/) {
  for (QWidget* page : pages_) {
    page->setGeometry(rect());
  }
  bar_->setGeometry(2, 0, width() - 4, bar_->sizeHint().height());
}

void TabControl::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter p(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarSize = bar_->sizeHint();
  // With a hint height of 30 the frame starts at y 29, under the bar's last row.
  frame.rect = rect().adjusted(0, bar_->sizeHint().height() - 1, 0, 0);
  p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabControl::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMove();
  event->accept();
}

bool TabControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bar_ && event->type() == QEvent::MouseMove) {
    emit PointerMove();
  }
  // The move is not consumed, so the bar still handles it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace minasera::mainwindow
