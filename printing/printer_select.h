#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "printing/cups/printer_list.h"
#include "ui/sub.h"

class QComboBox;
class QPushButton;

namespace minasera::printing {

// The printer chooser: offers the device names of the printers it is
// handed, in the print service's order, with the preselected printer
// chosen (else the list's default printer, else the first entry). "印刷"
// makes the list's text the choice and closes; "キャンセル" and the window
// system's close leave nothing chosen. With no printer the list shows only
// " 利用可能なプリンターがありません", the print button is disabled and the
// other one reads "閉じる". The buttons have the main window's face
// (ui::SetButtonFace) and light up under the pointer in the colours it is
// given, the main window's (ui::HoverOnto); a disabled one does not. The chooser does not ask the
// print service anything: the print path lists the printers afresh for
// each showing and builds a new chooser, whose HoverIndex starts at none.
class printerselect : public QDialog {
  Q_OBJECT

 public:
  static constexpr std::int16_t kNoHover = 9;

  printerselect(const PrinterList& listed, const std::optional<QString>& preselected,
                const sub::Colors& colors, QWidget* parent = nullptr);

  // Index of the highlighted button, kNoHover for none.
  std::int16_t HoverIndex = kNoHover;

  QComboBox* cmb = nullptr;
  // cmd[0] cancel / close (right), cmd[1] print (left).
  std::array<QPushButton*, 2> cmd{};

  // The printer chosen with "印刷"; empty until then, and when the chooser
  // was closed otherwise.
  const std::optional<QString>& Chosen() const { return chosen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Load(const PrinterList& listed, const std::optional<QString>& preselected);
  void cmd_Click(int index);
  void cmd_MouseMove(int index);
  void printerselect_MouseMove();

  std::optional<QString> chosen_;
  sub::Colors colors_;
};

// Shows a new printerselect over parent (centred on it), modally, with the
// printers listed, the preselected one and the colours, and returns the
// printer chosen once it has closed: nullopt when it was cancelled or
// closed.
std::optional<QString> ShowPrinterSelect(QWidget* parent, const PrinterList& listed,
                                         const std::optional<QString>& preselected,
                                         const sub::Colors& colors);

}  // namespace minasera::printing
