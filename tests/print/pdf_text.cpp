/*
 * Reads a PDF back through poppler as single characters with their boxes, so that a test can ask
 * what stands at a given place. ReadPdf flattens the words of each page into one list; TextAt and
 * LineAt both pick from it through Line. A file that cannot be loaded or is locked gives an empty
 * result instead of an error.
 */
#include "tests/print/pdf_text.h"

#include <poppler-document.h>
#include <poppler-page.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace minasera::printing::testing {

namespace {

constexpr double kTolerance = 0.3;  // points

// The pointers refer into page.chars, so the page must outlive the result and stay unchanged.
std::vector<const PdfChar*> Line(const PdfPage& page, double y) {
  std::vector<const PdfChar*> line;
  for (const PdfChar& c : page.chars) {
    if (std::abs(c.y - y) < kTolerance) {
      line.push_back(&c);
    }
  }
  // The list follows the page's text order, which need not run left to right.
  std::sort(line.begin(), line.end(),
            [](const PdfChar* a, const PdfChar* b) { return a->x < b->x; });
  return line;
}

}  // namespace

std::vector<std::string> PdfFontNames(const std::string& path) {
  std::vector<std::string> names;
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
  if (!doc || doc->is_locked()) {
    return names;
  }
  for (const poppler::font_info& font : doc->fonts()) {
    const std::string name = font.name();
    const std::size_t plus = name.find('+');
    // A '+' at index 6 ends a six-letter prefix: "ABCDEF+Name" gives "Name". Elsewhere it belongs
    // to the name.
    names.push_back(plus == 6 ? name.substr(plus + 1) : name);
  }
  return names;
}

std::vector<PdfPage> ReadPdf(const std::string& path) {
  std::vector<PdfPage> pages;
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
  if (!doc || doc->is_locked()) {
    return pages;
  }
  for (int i = 0; i < doc->pages(); ++i) {
    std::unique_ptr<poppler::page> p(doc->create_page(i));
    PdfPage page;
    const poppler::rectf box = p->page_rect();
    page.width = box.width();
    page.height = box.height();
    for (const poppler::text_box& word : p->text_list()) {
      const poppler::ustring text = word.text();
      for (std::size_t k = 0; k < text.size(); ++k) {
        const poppler::rectf r = word.char_bbox(k);
        PdfChar c;
        c.ch = QString(QChar(static_cast<char16_t>(text[k])));
        c.x = r.x();
        c.y = r.y();
        c.width = r.width();
        c.height = r.height();
        page.chars.push_back(c);
      }
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

QString TextAt(const PdfPage& page, double x, double y, int count) {
  const auto line = Line(page, y);
  auto start = std::find_if(line.begin(), line.end(),
                            [&](const PdfChar* c) { return std::abs(c->x - x) < kTolerance; });
  QString text;
  // Gaps do not end the text; too large a count runs on into the next column.
  for (auto it = start; it != line.end() && text.size() < count; ++it) {
    text += (*it)->ch;
  }
  return text;
}

QString LineAt(const PdfPage& page, double y) {
  QString text;
  for (const PdfChar* c : Line(page, y)) {
    text += c->ch;
  }
  return text;
}

}  // namespace minasera::printing::testing
