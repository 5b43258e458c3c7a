#include "printing/cups/queue_attributes.h"

#include <QSizeF>
#include <algorithm>
#include <optional>

namespace minasera::printing {

namespace {

// IPP gives lengths in hundredths of a millimetre.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

std::optional<int> IntegerOf(ipp_t* collection, const char* name) {
  if (ipp_attribute_t* a = ippFindAttribute(collection, name, IPP_TAG_INTEGER)) {
    return ippGetInteger(a, 0);
  }
  return std::nullopt;
}

// The size of a media-col collection; nullopt for a range or none.
std::optional<QPageSize> SizeOf(ipp_t* media) {
  ipp_attribute_t* a = ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
  ipp_t* size = a != nullptr ? ippGetCollection(a, 0) : nullptr;
  const std::optional<int> x = size != nullptr ? IntegerOf(size, "x-dimension") : std::nullopt;
  const std::optional<int> y = size != nullptr ? IntegerOf(size, "y-dimension") : std::nullopt;
  if (!x || !y || *x <= 0 || *y <= 0) {
    return std::nullopt;
  }
  return QPageSize(QSizeF(*x / 100.0, *y / 100.0), QPageSize::Millimeter, QString(),
                   QPageSize::FuzzyMatch);
}

double Points(int hundredthsMm) {
  return hundredthsMm * kPointsPerHundredthMm;
}

QMarginsF MarginsOf(ipp_t* media) {
  return QMarginsF(Points(IntegerOf(media, "media-left-margin").value_or(0)),
                   Points(IntegerOf(media, "media-top-margin").value_or(0)),
                   Points(IntegerOf(media, "media-right-margin").value_or(0)),
                   Points(IntegerOf(media, "media-bottom-margin").value_or(0)));
}

// The largest of a margin's supported values: the one a page that is not
// meant to run to the edge takes.
double LargestOf(ipp_t* answer, const char* name) {
  int largest = 0;
  if (ipp_attribute_t* a = ippFindAttribute(answer, name, IPP_TAG_INTEGER)) {
    for (int i = 0; i < ippGetCount(a); ++i) {
      largest = std::max(largest, ippGetInteger(a, i));
    }
  }
  return Points(largest);
}

}  // namespace

PaperLayout PaperOf(ipp_t* answer) {
  PaperLayout paper;
  if (ipp_attribute_t* a =
          ippFindAttribute(answer, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
    if (const std::optional<QPageSize> size = SizeOf(ippGetCollection(a, 0))) {
      paper.defaultSize = *size;
    }
  }
  if (ipp_attribute_t* a =
          ippFindAttribute(answer, "media-col-database", IPP_TAG_BEGIN_COLLECTION)) {
    for (int i = 0; i < ippGetCount(a); ++i) {
      ipp_t* media = ippGetCollection(a, i);
      if (const std::optional<QPageSize> size = SizeOf(media)) {
        const QMarginsF margins = MarginsOf(media);
        // A size may be listed more than once, borderless too: a page that
        // is not meant to run to the edge keeps to its largest margins.
        const auto same =
            std::find_if(paper.sheets.begin(), paper.sheets.end(),
                         [&](const PaperLayout::Sheet& s) { return s.size.isEquivalentTo(*size); });
        if (same == paper.sheets.end()) {
          paper.sheets.push_back({*size, margins});
        } else {
          same->margins = QMarginsF(std::max(same->margins.left(), margins.left()),
                                    std::max(same->margins.top(), margins.top()),
                                    std::max(same->margins.right(), margins.right()),
                                    std::max(same->margins.bottom(), margins.bottom()));
        }
      }
    }
  }
  paper.otherMargins = QMarginsF(LargestOf(answer, "media-left-margin-supported"),
                                 LargestOf(answer, "media-top-margin-supported"),
                                 LargestOf(answer, "media-right-margin-supported"),
                                 LargestOf(answer, "media-bottom-margin-supported"));
  return paper;
}

QByteArray SidesOf(ipp_t* answer) {
  if (ipp_attribute_t* a = ippFindAttribute(answer, "sides-default", IPP_TAG_KEYWORD)) {
    return QByteArray(ippGetString(a, 0, nullptr));
  }
  return QByteArrayLiteral("one-sided");
}

}  // namespace minasera::printing
