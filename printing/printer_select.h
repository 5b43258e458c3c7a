#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "printing/cups/printer_list.h"

class QComboBox;
class QPushButton;

namespace minasera::printing {

// The printer chooser: lists the device names of the installed printers in
// the print service's order with the current printer preselected (the
// first entry when the current one is not among them). "印刷" makes the
// chosen printer current and sets sub::PrintOk; "キャンセル" clears
// PrintOk; the window system's close leaves it as it was. With no printer
// the list shows only " 利用可能なプリンターがありません", the print button is
// disabled and the other one reads "閉じる". The buttons have the main
// window's face (ui::SetButtonBack) and light up under the pointer in
// sub::HiliteColor; a disabled one does not.
//
// Each showing builds a new dialog (ShowPrinterSelect), so the list is
// read afresh (ListPrinters, a bounded wait) and HoverIndex starts at none.
// A service that does not answer in time leaves the list as with no
// printer; Listed() tells the two apart.
class printerselect : public QDialog {
  Q_OBJECT

 public:
  static constexpr std::int16_t kNoHover = 9;

  explicit printerselect(QWidget* parent = nullptr);

  // Index of the highlighted button, kNoHover for none.
  std::int16_t HoverIndex = kNoHover;

  QComboBox* cmb = nullptr;
  // cmd[0] cancel / close (right), cmd[1] print (left).
  std::array<QPushButton*, 2> cmd{};

  // What the print service answered when the list was filled.
  const PrinterList& Listed() const { return listed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Load();
  void cmd_Click(int index);
  void cmd_MouseMove(int index);
  void printerselect_MouseMove();

  PrinterList listed_;
};

// Shows a new printerselect modally over parent (centred on it) and returns
// when it has closed. The caller reads sub::PrintOk afterwards. When the
// print service did not answer the list in time the dialog is not shown
// (PrintOk stays as it was); the list returned says so.
PrinterList ShowPrinterSelect(QWidget* parent);

}  // namespace minasera::printing
