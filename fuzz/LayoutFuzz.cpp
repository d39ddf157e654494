// The authored layout export, read the way every screen first asks for it.
#include "FuzzFiles.h"
#include "ui/PlimoFigmaScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plimo::fuzz::FuzzFiles::Write("PlimoLeap/Figma/Layout.json", data, size);
    plimo::PlimoFigmaScreen::ForgetLayout();
    try {
        plimo::PlimoFigmaScreen::Layout();
    } catch (const plimo::FigmaLayoutError&) {
        // the error a screen reports instead of building
    }
    return 0;
}
