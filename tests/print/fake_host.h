#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "printing/print_path.h"
#include "tests/print/core_page.h"

namespace minasera::printing::testing {

// A small window standing in for the main window: it shows something to
// print as an image and records what the print path does to it.
class FakeHost : public QWidget, public PrintHost {
 public:
  FakeHost() {
    resize(480, 300);
    auto* label = new QLabel(QStringLiteral("年間推移グラフ"), this);
    label->setGeometry(20, 20, 300, 40);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xE0, 0xFF));
    setPalette(p);
  }

  QWidget* window() override { return this; }
  int currentTab() const override { return tab; }
  void setPrintCaption(const QString& caption) override { events << "caption " + caption; }
  void setBusy(bool busy) override {
    events << (busy ? QStringLiteral("busy") : QStringLiteral("idle"));
    if (busy) {
      setCursor(Qt::WaitCursor);
    } else {
      unsetCursor();
    }
  }
  TablePage tablePage() const override { return page; }

  int tab = 0;
  TablePage page = CorePage("東京(羽田)", 2013);
  QStringList events;
};

// What a print that ran leaves on the host, in order.
inline const QStringList kPrintedEvents = {QStringLiteral("busy"), QStringLiteral("caption 印刷中"),
                                           QStringLiteral("caption 印　刷"),
                                           QStringLiteral("idle")};

}  // namespace minasera::printing::testing
