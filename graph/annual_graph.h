#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "graph/dots.h"
#include "graph/frame.h"
#include "stations/colors.h"

class QLabel;

namespace minasera::graph {

// What the graph is handed of the annual table: its size and a reader of
// TextMatrix(row, col). The reader's views must stay valid while drawing.
struct GraphTable {
  int rows = 0;
  int cols = 0;
  CellReader cell;
};

// Colours of the dots (stations/colors.h).
inline constexpr std::uint32_t kSunriseDot = stations::kSunriseDot;
inline constexpr std::uint32_t kSunsetDot = stations::kSunsetDot;

// Picture1, the picture box of the graph tab: 14295 x 7220 twips with a
// persistent drawing (a backing image that Cls clears and PSet draws into),
// the fixed hour and month lines and scale labels lbl(3) .. lbl(26), the
// four value labels lbl(27) .. lbl(30) and the today marker GLine(19).
class AnnualGraph : public QWidget {
  Q_OBJECT

 public:
  // Picture1's size in twips (graph/frame.h).
  static constexpr int kWidth = kPictureWidth;
  static constexpr int kHeight = kPictureHeight;

  explicit AnnualGraph(QWidget* parent = nullptr);

  // Clears the drawing to the picture's background, the system window
  // colour; the child labels stay.
  void Cls();
  // A point of DrawWidth 2 at (x, y) twips: the 2 x 2 pixels whose lower
  // right one is the pixel of (x, y). Parts outside the picture are dropped.
  void PSet(int x, int y, std::uint32_t color);
  // The persistent drawing, one pixel per screen pixel.
  const QImage& image() const { return image_; }
  // The image pixel of a position in twips.
  static QPoint PixelOf(int x, int y);

  // Clears the drawing and hides lbl(27) .. lbl(30).
  void Clear();
  // Steps of Drawgraph that belong to the picture: clear, hide the value
  // labels, then, unless the station list shows the separator "---", plot
  // both curves and place the value labels (still hidden). Returns whether
  // curves were plotted.
  bool Plotcurves(const GraphTable& table, bool leapYear, const QString& stationText);
  // Shows lbl(27) .. lbl(30) and gives them the tooltips of the last plot.
  void Showvaluelabels();

  // lbl(3) .. lbl(30); nullptr for any other index.
  QLabel* lbl(int index) const;

  // GLine(19): X in twips (X1 = X2), shown or hidden. Hidden at start.
  void SetMarkerX(int x);
  int MarkerX() const { return markerX_; }
  void SetMarkerVisible(bool visible);
  bool MarkerVisible() const { return markerVisible_; }

  // The mouse pointer of the value labels.
  void SetValueLabelCursor(const QCursor& cursor);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildScaleLabels();
  void BuildValueLabels();
  void Plot(const CurvePlot& plot, std::uint32_t color, int latestIndex, int earliestIndex);

  QImage image_;
  std::array<QLabel*, 31> lbl_{};
  std::array<QString, 4> tooltips_;  // lbl(27) .. lbl(30)
  int markerX_ = 0;
  bool markerVisible_ = false;
};

}  // namespace minasera::graph
