#include "platform/PrinterSession.h"

#include <QPrinter>

#include "platform/GuiApp.h"

namespace platform {

namespace {
QPrinter *printer = nullptr;
}

QPrinter *sessionPrinter()
{
    if (printer == nullptr && ensureGuiApplication()) {
        printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    return printer;
}

bool hasPrintSession()
{
    return printer != nullptr;
}

void releasePrintSession()
{
    delete printer;
    printer = nullptr;
}

} // namespace platform
