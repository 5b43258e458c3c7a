// The controls of sun at their design places (twips inside their
// container) with their design looks; sun Load fills them afterwards.
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <algorithm>

#include "graph/annual_graph.h"
#include "mainwindow/indicator_search.h"
#include "mainwindow/sun.h"
#include "mainwindow/tab_control.h"
#include "printing/print_words.h"
#include "stations/annual_table.h"
#include "stations/colors.h"
#include "stations/program_name.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/twips.h"

namespace minasera::mainwindow {

namespace {

// The window's client area. The SSTab reaches down to 8450 twips, so the
// 14655 x 8550 of the design are the area inside the window frame.
constexpr int kWindowWidth = 14655;
constexpr int kWindowHeight = 8550;

constexpr int kGridLeft = 90;
constexpr int kGridTop = 405;
// The table takes the place on its tab that the graph takes on the other.
constexpr int kGridWidth = graph::AnnualGraph::kWidth;
constexpr int kGridHeight = graph::AnnualGraph::kHeight;

constexpr std::uint32_t kMonthBoxBack = stations::kMonthBoxBack;

// The pointer image's hot spot: the tip of the finger.
constexpr int kPointerHotX = 9;
constexpr int kPointerHotY = 1;

void SetFore(QWidget* w, std::uint32_t color) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ui::ColorFromValue(color));
  w->setPalette(p);
}

QLabel* Caption(QWidget* parent, const QString& text, const QFont& font, std::uint32_t fore) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  SetFore(l, fore);
  return l;
}

QCursor ButtonPointer() {
  return QCursor(QPixmap(QStringLiteral(":/minasera/pointer.png")), kPointerHotX, kPointerHotY);
}

}  // namespace

void Sun::Design() {
  // No control box: a title bar without system menu, close or maximise
  // button (Qt would add the system menu back for a minimise button).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(ui::DesignFont(ui::kPGothic, 9, false));
  setFixedSize(ui::Px(kWindowWidth), ui::Px(kWindowHeight));
  setMouseTracking(true);
  setWindowIcon(QIcon(QStringLiteral(":/minasera/icon.png")));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  DesignTitle();
  DesignStationFrame();
  DesignButtons();
  DesignTabs();
  // The station data and the two buttons reach down over the top edge of
  // the tab control and stay whole there.
  frame_->raise();
  cmd(0)->raise();
  cmd(1)->raise();
}

void Sun::DesignTitle() {
  image1_ = new QLabel(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setGeometry(ui::TwipsRect(240, 105, 480, 480));
  image1_->setPixmap(QPixmap(QStringLiteral(":/minasera/icon.png"))
                         .scaled(image1_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  image1_->setToolTip(QStringLiteral(" バージョン情報 "));

  lbl_[2] = Caption(this, QString::fromUtf8(stations::kProgramName),
                    ui::DesignFont(ui::kPGothic, 14.25, true), ui::kTitleBlue);
  lbl_[2]->move(ui::Px(885), ui::Px(195));
  lbl_[2]->adjustSize();

  const std::array<QRect, 2> lists = {ui::TwipsRect(4080, 195, 1815, 300),
                                      ui::TwipsRect(6000, 195, 855, 300)};
  for (int i = 0; i < 2; ++i) {
    auto* c = new QComboBox(this);
    c->setObjectName(QStringLiteral("cmb%1").arg(i));
    c->setEditable(false);
    c->setGeometry(lists[static_cast<std::size_t>(i)]);
    c->setMaxVisibleItems(20);
    // Raised for the user's choice only, never for start-up's selection.
    connect(c, &QComboBox::activated, this, [this] { cmbClick(); });
    cmb_[static_cast<std::size_t>(i)] = c;
  }
  // The platform style opens a list without text entry as a menu of all
  // its entries, screen-tall for the stations; as a scrolling list it
  // keeps to maxVisibleItems and opens on the current entry.
  cmb_[0]->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // A screen reader reads a list's current entry as its name: the
  // description says which list it is.
  cmb_[0]->setAccessibleDescription(QStringLiteral("地点"));
  cmb_[1]->setAccessibleDescription(QStringLiteral("年"));
  new IndicatorSearch(cmb_[0]);

  lbl_[1] = Caption(this, QStringLiteral("年"), ui::DesignFont(ui::kPGothic, 11.25, true),
                    ui::kTitleBlue);
  lbl_[1]->move(ui::Px(6915), ui::Px(225));
  lbl_[1]->adjustSize();
}

void Sun::DesignStationFrame() {
  frame_ = new QFrame(this);
  frame_->setObjectName(QStringLiteral("Frame"));
  frame_->setFrameShape(QFrame::NoFrame);
  frame_->setGeometry(ui::TwipsRect(7545, -75, 3735, 975));
  const QFont font = ui::DesignFont(ui::kGothic, 9, true);
  struct Place {
    int index, left, top, width;
    Qt::Alignment align;
  };
  // Value labels: right-aligned indicator and coordinates, then the
  // station's values beside the fixed captions.
  const Place values[] = {
      {0, 360, 270, 1275, Qt::AlignRight},  {37, 360, 510, 1275, Qt::AlignRight},
      {38, 360, 750, 1275, Qt::AlignRight}, {34, 2520, 270, 795, Qt::AlignLeft},
      {35, 2520, 510, 795, Qt::AlignLeft},  {36, 2520, 750, 1035, Qt::AlignLeft},
  };
  constexpr int kValueHeight = 180;
  // The design's 180 twips are a pixel short of the face's line at 96 DPI,
  // which cut the foot of the text; a label keeps its place and grows to
  // the whole line.
  const int valueHeight = std::max(ui::Px(kValueHeight), QFontMetrics(font).height());
  for (const Place& p : values) {
    QLabel* l = Caption(frame_, QString(), font, ui::kTitleBlue);
    QRect place = ui::TwipsRect(p.left, p.top, p.width, kValueHeight);
    place.setHeight(valueHeight);
    l->setGeometry(place);
    l->setAlignment(p.align | Qt::AlignVCenter);
    lbl_[static_cast<std::size_t>(p.index)] = l;
  }
  const std::array<const char*, 3> fixed = {"ELV", "EH", "⊿H"};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = Caption(frame_, QString::fromUtf8(fixed[static_cast<std::size_t>(i)]), font,
                        ui::kTitleBlue);
    l->move(ui::Px(2040), ui::Px(270 + 240 * i));
    l->adjustSize();
    lbl_[static_cast<std::size_t>(31 + i)] = l;
  }
  // The third line reaches down over the tab strip; the frame holds it
  // whole.
  frame_->resize(frame_->width(), std::max(frame_->height(), frame_->childrenRect().bottom() + 1));
  for (std::size_t i = 0; i < lbl_.size(); ++i) {
    if (lbl_[i] != nullptr) {
      lbl_[i]->setObjectName(QStringLiteral("lbl%1").arg(i));
    }
  }
  // The frame reaches down over the tab strip and only shows text: the
  // pointer's clicks go through it and its labels to the tabs below.
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QLabel* l : frame_->findChildren<QLabel*>()) {
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

void Sun::DesignButtons() {
  const std::array<const char*, 2> captions = {printing::kPrintCaption, "終　了"};
  const std::array<int, 2> lefts = {12060, 13260};
  const QCursor pointer = ButtonPointer();
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    auto* b = new QPushButton(QString::fromUtf8(captions[k]), this);
    b->setObjectName(QStringLiteral("cmd%1").arg(i));
    b->setGeometry(ui::TwipsRect(lefts[k], 285, 1095, 495));
    b->setCursor(pointer);
    b->setFocusPolicy(Qt::TabFocus);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, i] { cmdClick(i); });
    cmd_[k] = b;
    SetButtonBack(i, ui::ColorText(ui::kSystemButtonFace));
  }
  cmd_[0]->setEnabled(false);
}

void Sun::DesignTabs() {
  tab_ = new TabControl(this, QStringLiteral("時刻一覧"), QStringLiteral("年間推移グラフ"));
  tab_->setGeometry(ui::TwipsRect(75, 720, 14505, 7730));
  connect(tab_, &TabControl::Click, this, [this] { SSTabClick(); });
  connect(tab_, &TabControl::PointerMove, this, [this] { sunMouseMove(); });

  QWidget* table = tab_->Page(0);
  grid_ = std::make_unique<Grid>(table, kGridLeft, kGridTop, kGridWidth, kGridHeight);
  grid_->View()->setFont(ui::DesignFont(ui::kPGothic, 9, false));
  for (int i = 0; i < 12; ++i) {
    const auto k = static_cast<std::size_t>(i);
    auto* f = new QFrame(table);
    f->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, ui::ColorFromValue(kMonthBoxBack));
    f->setPalette(p);
    auto* l = new QLabel(QString::fromUtf8(stations::kMonthNames[k].data(),
                                           static_cast<qsizetype>(stations::kMonthNames[k].size())),
                         f);
    l->setObjectName(QStringLiteral("Label1_%1").arg(i));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    frame1_[k] = f;
    label1_[k] = l;
  }

  picture_ = new graph::AnnualGraph(tab_->Page(1));
  picture_->move(ui::Px(kGridLeft), ui::Px(kGridTop));
  picture_->SetValueLabelCursor(ButtonPointer());
}

}  // namespace minasera::mainwindow
