// Printing, the print dialogs, the print preview and SVG pictures come from a module of their
// own (triq-print, print/printmodule.cpp), loaded at their first use: Qt Print Support and Qt
// Svg, which the module links, are then not loaded when the program starts. The module sits
// beside the program or in the program's library folder of its installation; the rest of the
// program paints onto the devices it makes as onto any other (QPainter).
#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

class CPrintModule {
public:
    // Bumped whenever this class changes, so that a module of another build is refused.
    static constexpr int INTERFACE = 1;

    enum class Dialog {
        Print, // the print dialog, without the page range
        Setup, // the page setup dialog
    };
    using PagePainter = std::function<void(QPagedPaintDevice&)>;

    virtual ~CPrintModule() = default;

    // A printer at high resolution on the system's default printer, its job named "Triq".
    virtual std::unique_ptr<QPagedPaintDevice> makePrinter() const = 0;
    // The printer's printable area in device pixels; painting starts at its corner.
    virtual QRectF pageRect(const QPagedPaintDevice& printer) const = 0;
    // The printer writes the PDF file at `path` in place of printing.
    virtual void printToPdf(QPagedPaintDevice& printer, const QString& path) const = 0;
    // Points the printer at the default printer, or at the first one when none is the default;
    // false when there is no printer to print on.
    virtual bool chooseSystemPrinter(QPagedPaintDevice& printer) const = 0;
    // Shows the dialog for the printer; false when the user cancels.
    virtual bool runDialog(QPagedPaintDevice& printer, Dialog dialog, QWidget* parent) const = 0;
    // The print preview of the pages that `paint` draws on the printer it is given (and
    // printed from there).
    virtual void preview(QPagedPaintDevice& printer, QWidget* parent,
                         const PagePainter& paint) const = 0;
    // An SVG picture of `size` pixels (at 96 an inch), titled `title`, written to `device`
    // when its painter ends.
    virtual std::unique_ptr<QPaintDevice> makeSvg(QIODevice& device, QSize size,
                                                  const QString& title) const = 0;
};

// The module, loaded at the first call. Null when it cannot be found or loaded; `error` then
// says why, as the messages about a failed print or export show it.
const CPrintModule* PrintModule(QString* error = nullptr);

// The module's entry point (`extern "C"`, resolved by this name): its one instance, or null
// when `interface` is not the one it was built with.
inline constexpr char PRINT_MODULE_ENTRY[] = "triq_print_module";
using PrintModuleEntry = const CPrintModule* (*)(int interface);
