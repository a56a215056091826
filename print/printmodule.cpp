// The print module (view/printsupport.h): everything of the program that needs Qt Print
// Support or Qt Svg, as a shared library that the program loads when it first prints, shows a
// print dialog or the preview, or writes an SVG picture.
#include "view/printsupport.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintPreviewDialog>
#include <QSvgGenerator>

namespace {

// The cast is unchecked, so each device handed to this module must really be a QPrinter, such as
// makePrinter() returns.
QPrinter& AsPrinter(QPagedPaintDevice& device) { return static_cast<QPrinter&>(device); }

const QPrinter& AsPrinter(const QPagedPaintDevice& device) {
    return static_cast<const QPrinter&>(device);
}

class CQtPrintModule final : public CPrintModule {
public:
    std::unique_ptr<QPagedPaintDevice> makePrinter() const override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(QStringLiteral("Triq"));
        return printer;
    }

    QRectF pageRect(const QPagedPaintDevice& printer) const override {
        return AsPrinter(printer).pageRect(QPrinter::DevicePixel);
    }

    // Prints nothing by itself: it only redirects the printer, and the file is written when
    // something paints on it. Setting the format explicitly gives a PDF even when the path does
    // not end in ".pdf".
    void printToPdf(QPagedPaintDevice& device, const QString& path) const override {
        QPrinter& printer = AsPrinter(device);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }

    // Answers whether the printer now leads to a real one. A printer already redirected by
    // printToPdf() gives false while a default printer exists, because its format is no longer
    // native.
    bool chooseSystemPrinter(QPagedPaintDevice& device) const override {
        QPrinter& printer = AsPrinter(device);
        if (!QPrinterInfo::defaultPrinter().isNull())
            return printer.outputFormat() == QPrinter::NativeFormat;
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (printers.isEmpty())
            return false;
        // Naming a valid printer also switches QPrinter to the native format, so the format is
        // read again afterwards.
        printer.setPrinterName(printers.constFirst().printerName());
        return printer.outputFormat() == QPrinter::NativeFormat;
    }

    bool runDialog(QPagedPaintDevice& device, Dialog kind, QWidget* parent) const override {
        QPrinter& printer = AsPrinter(device);
        switch (kind) {
        case Dialog::Print: {
            QPrintDialog dialog(&printer, parent);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            return dialog.exec() == QDialog::Accepted;
        }
        case Dialog::Setup: {
            QPageSetupDialog dialog(&printer, parent);
            return dialog.exec() == QDialog::Accepted;
        }
        }
        // Reached only for a kind outside the two cases, which then counts as cancelled.
        return false;
    }

    void preview(QPagedPaintDevice& device, QWidget* parent,
                 const PagePainter& paint) const override {
        QPrintPreviewDialog dialog(&AsPrinter(device), parent);
        // The preview may ask for its pages more than once, so paint must be repeatable. Capturing
        // it by reference works because exec() returns only after the dialog has closed.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* printer) { paint(*printer); });
        dialog.exec();
    }

    std::unique_ptr<QPaintDevice> makeSvg(QIODevice& device, QSize size,
                                          const QString& title) const override {
        auto svg = std::make_unique<QSvgGenerator>();
        // The generator borrows the device, which must stay open and outlive the returned object
        // until painting has ended.
        svg->setOutputDevice(&device);
        svg->setSize(size);
        // The size is written in millimetres; at the 96 pixels an inch of CSS they are the pixels.
        svg->setResolution(96);
        svg->setViewBox(QRect(QPoint(0, 0), size));
        svg->setTitle(title);
        return svg;
    }
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by that name. A caller
// asking for a different interface number gets null instead of an object whose virtual functions
// may not match. The object belongs to the library and must not be deleted.
extern "C" Q_DECL_EXPORT const CPrintModule* triq_print_module(int interface) {
    static const CQtPrintModule module;
    return interface == CPrintModule::INTERFACE ? &module : nullptr;
}
