#include "printing/page/print_table.h"

#include <cstdint>
#include <string>

#include "printing/page/print_face.h"
#include "stations/annual_table.h"
#include "stations/table_sheet.h"
#include "stations/text_value.h"
#include "stations/title_line.h"
#include "ui/fonts.h"

namespace minasera::printing {

namespace {

// The page's places and sizes, the same in the page's print: their one
// home is stations/table_sheet.h.
constexpr std::int16_t kLeft = stations::kSheetLeft;
constexpr std::int16_t kPitchX = stations::kSheetPitchX;
constexpr std::int16_t kPitchY = stations::kSheetPitchY;
constexpr std::int16_t kTitleY = stations::kSheetTitleY;
constexpr std::int16_t kNoteY = stations::kSheetNoteY;
constexpr std::int16_t kMonthY = stations::kSheetMonthY;
constexpr std::int16_t kRuleY = stations::kSheetRuleY;
constexpr std::int16_t kFirstRowY = stations::kSheetFirstRowY;

constexpr float kTitleSize = stations::kSheetTitleSize;
constexpr float kBodySize = stations::kSheetBodySize;
// The size the font is first set to before the title's own; kept so that
// a printer driver sees the same sequence of font changes.
constexpr float kSetupSize = 12;

std::int16_t ColumnX(int c) {
  return static_cast<std::int16_t>(kPitchX * c + kLeft);
}

void At(PrinterLayer& layer, std::int16_t x, std::int16_t y) {
  layer.CurrentX(static_cast<float>(x));
  layer.CurrentY(static_cast<float>(y));
}

}  // namespace

QString TitleLineOf(const TablePage& page) {
  const std::string year = page.year.toStdString();
  const std::string icao = page.icao.toStdString();
  const std::string station = page.station.toStdString();
  const std::string lat = page.latText.toStdString();
  const std::string lon = page.lonText.toStdString();
  const std::string elev = stations::TextOfSingle(page.elev);
  const std::string dh = page.heightDiff.toStdString();
  const std::string title = page.place
                                ? stations::PlaceTitleLine(year, lat, lon)
                                : stations::TitleLine({year, icao, station, lat, lon, elev, dh});
  return QString::fromStdString(
      page.clockName.isEmpty() ? title
                               : stations::ClockTitleLine(title, page.clockName.toStdString()));
}

PrintOutcome Printtable(PrinterLayer& layer, const TablePage& page) {
  const QString face = QString::fromUtf8(ui::kPGothic);
  // Without a face whose digits are half an em the times run together and
  // the page reads as nothing but its title; better no page than that one.
  if (!PrintFace(face)) {
    return PrintOutcome::Failure(QString(), PrintTrouble::NoPrintFace);
  }
  layer.PaperSize(kPaperA4);
  layer.Orientation(kOrientationLandscape);
  layer.FontSize(kSetupSize);
  layer.FontName(face);
  layer.FontSize(kSetupSize);
  layer.FontName(face);

  At(layer, kLeft, kTitleY);
  layer.FontSize(kTitleSize);
  layer.FontBold(true);
  layer.Print(TitleLineOf(page));
  layer.FontSize(kBodySize);
  layer.FontBold(false);
  if (!page.note.isEmpty()) {
    At(layer, kLeft, kNoteY);
    layer.Print(page.note);
  }

  const QString mark = QString::fromUtf8(stations::kHeaderMark.data(),
                                         static_cast<qsizetype>(stations::kHeaderMark.size()));
  qsizetype month = 0;
  const int cols = page.cols;
  for (int c = 0; c < cols; ++c) {
    if (page.text(0, c) == mark && month < page.monthCaptions.size()) {
      At(layer, ColumnX(c), kMonthY);
      layer.Print(page.monthCaptions[month++]);
    }
  }

  At(layer, kLeft, kRuleY);
  layer.Print(QString(kRuleLength, QLatin1Char('-')));

  for (int r = 1; r < page.rows; ++r) {
    for (int c = 0; c < page.cols; ++c) {
      At(layer, ColumnX(c), static_cast<std::int16_t>(kPitchY * r + kFirstRowY));
      layer.Print(page.text(r, c));
    }
  }
  return layer.EndDoc();
}

}  // namespace minasera::printing
