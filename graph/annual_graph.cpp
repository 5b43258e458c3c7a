#include "graph/annual_graph.h"

#include <QLabel>
#include <QPainter>

#include "stations/catalogue.h"
#include "stations/colors.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/text_view.h"
#include "ui/twips.h"

namespace minasera::graph {

namespace {

// The picture's fixed parts are graph/frame.h's, its colours
// stations/colors.h's.
constexpr std::uint32_t kLineColor = stations::kGraphLine;
constexpr std::uint32_t kMarkerColor = stations::kTodayMarker;

constexpr int kFirstValueLabel = 27;

QLabel* MakeLabel(QWidget* parent, const QString& caption, std::uint32_t fore) {
  auto* label = new QLabel(caption, parent);
  label->setFont(ui::DesignFont(ui::kPGothic, kScalePoints, true));
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, ui::ColorFromValue(fore));
  label->setPalette(p);
  return label;
}

QString TextOf(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

AnnualGraph::AnnualGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  setFixedSize(ui::Px(kWidth), ui::Px(kHeight));
  image_ = QImage(size(), QImage::Format_RGB32);
  Cls();
  BuildScaleLabels();
  BuildValueLabels();
}

void AnnualGraph::BuildScaleLabels() {
  for (int i = 0; i < kScaleLabels; ++i) {
    QLabel* rise =
        MakeLabel(this, QString::fromStdString(ScaleText(Curve::kSunrise, i)), ui::kSunriseRed);
    rise->move(ui::Px(kSunriseScaleX), ui::Px(kScaleY[static_cast<std::size_t>(i)]));
    rise->adjustSize();
    lbl_[static_cast<std::size_t>(3 + i)] = rise;
    QLabel* set =
        MakeLabel(this, QString::fromStdString(ScaleText(Curve::kSunset, i)), ui::kSunsetBlue);
    set->move(ui::Px(kSunsetScaleX), ui::Px(kScaleY[static_cast<std::size_t>(i)]));
    set->adjustSize();
    lbl_[static_cast<std::size_t>(9 + i)] = set;
  }
  for (int m = 0; m < 12; ++m) {
    const auto um = static_cast<std::size_t>(m);
    QLabel* name = MakeLabel(this, QString::fromLatin1(kMonthAbbrev[um]), kLineColor);
    name->move(ui::Px(kMonthNameX[um]), ui::Px(kMonthNameY));
    name->adjustSize();
    lbl_[static_cast<std::size_t>(15 + m)] = name;
  }
}

void AnnualGraph::BuildValueLabels() {
  const std::array<std::uint32_t, 4> fore = {ui::kSunriseRed, ui::kSunriseRed, ui::kSunsetBlue,
                                             ui::kSunsetBlue};
  for (int i = 0; i < 4; ++i) {
    QLabel* value = MakeLabel(this, QStringLiteral("7777"), fore[static_cast<std::size_t>(i)]);
    value->setObjectName(QStringLiteral("lbl%1").arg(kFirstValueLabel + i));
    value->setAlignment(Qt::AlignCenter);
    value->setAutoFillBackground(true);
    QPalette p = value->palette();
    p.setColor(QPalette::Window, ui::ColorFromValue(stations::kPlainBack));
    value->setPalette(p);
    value->resize(ui::Px(kValueLabelWidth), ui::Px(kValueLabelHeight));
    value->hide();
    lbl_[static_cast<std::size_t>(kFirstValueLabel + i)] = value;
  }
}

QLabel* AnnualGraph::lbl(int index) const {
  if (index < 3 || index > 30) {
    return nullptr;
  }
  return lbl_[static_cast<std::size_t>(index)];
}

void AnnualGraph::SetValueLabelCursor(const QCursor& cursor) {
  for (int i = kFirstValueLabel; i < kFirstValueLabel + 4; ++i) {
    lbl(i)->setCursor(cursor);
  }
}

QPoint AnnualGraph::PixelOf(int x, int y) {
  return {ui::Px(x), ui::Px(y)};
}

void AnnualGraph::Cls() {
  image_.fill(ui::ColorFromValue(ui::kSystemWindow));
  update();
}

void AnnualGraph::PSet(int x, int y, std::uint32_t color) {
  const QPoint p = PixelOf(x, y);
  const QRgb rgb = ui::ColorFromValue(color).rgb();
  for (int py = p.y() - 1; py <= p.y(); ++py) {
    if (py < 0 || py >= image_.height()) {
      continue;
    }
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(py));
    for (int px = p.x() - 1; px <= p.x(); ++px) {
      if (px >= 0 && px < image_.width()) {
        line[px] = rgb;
      }
    }
  }
  update();
}

void AnnualGraph::Plot(const CurvePlot& plot, std::uint32_t color, int latestIndex,
                       int earliestIndex) {
  for (const Dot& d : plot.dots) {
    PSet(d.x, d.y, color);
  }
  const auto place = [this](const ValueLabel& v, int index) {
    if (!v.placed) {
      return;
    }
    QLabel* label = lbl(index);
    label->setText(TextOf(v.caption));
    label->move(ui::Px(v.left), ui::Px(v.top));
    tooltips_[static_cast<std::size_t>(index - kFirstValueLabel)] = TextOf(v.tooltip);
  };
  place(plot.latest, latestIndex);
  place(plot.earliest, earliestIndex);
}

void AnnualGraph::Clear() {
  Cls();
  for (int i = kFirstValueLabel; i < kFirstValueLabel + 4; ++i) {
    lbl(i)->hide();
  }
}

bool AnnualGraph::Plotcurves(const GraphTable& table, bool leapYear, const QString& stationText) {
  Clear();
  if (stations::IsSeparator(ui::View(stationText))) {
    return false;
  }
  tooltips_ = {};
  Plot(PlotCurve(table.cell, table.rows, table.cols, Curve::kSunrise, leapYear), kSunriseDot, 27,
       28);
  Plot(PlotCurve(table.cell, table.rows, table.cols, Curve::kSunset, leapYear), kSunsetDot, 29, 30);
  return true;
}

void AnnualGraph::Showvaluelabels() {
  for (int i = kFirstValueLabel; i < kFirstValueLabel + 4; ++i) {
    lbl(i)->show();
  }
  for (int i = kFirstValueLabel; i < kFirstValueLabel + 4; ++i) {
    lbl(i)->setToolTip(tooltips_[static_cast<std::size_t>(i - kFirstValueLabel)]);
  }
}

void AnnualGraph::SetMarkerX(int x) {
  markerX_ = x;
  update();
}

void AnnualGraph::SetMarkerVisible(bool visible) {
  markerVisible_ = visible;
  update();
}

void AnnualGraph::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
  // The lines are controls over the drawing, so they cover the dots.
  QPen dotted(ui::ColorFromValue(kLineColor), 1, Qt::DotLine);
  p.setPen(dotted);
  for (int y : kHourY) {
    p.drawLine(PixelOf(kHourLineLeft, y), PixelOf(kHourLineRight, y));
  }
  p.setPen(QPen(ui::ColorFromValue(kLineColor), 1, Qt::SolidLine));
  for (int k = 0; k < kMonthLines; ++k) {
    const int x = kPlotLeft + kMonthField * k;
    p.drawLine(PixelOf(x, kMonthLineTop), PixelOf(x, kMonthLineBottom));
  }
  if (markerVisible_) {
    p.setPen(QPen(ui::ColorFromValue(kMarkerColor), 1, Qt::SolidLine));
    p.drawLine(PixelOf(markerX_, kMarkerTop), PixelOf(markerX_, kMarkerBottom));
  }
}

}  // namespace minasera::graph
