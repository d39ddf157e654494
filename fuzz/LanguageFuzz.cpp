// A language table as the language layer reads it from "PlimoLeap/Lang", chosen and looked up.
#include "FuzzFiles.h"
#include "services/PlimoLanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plimo::fuzz::FuzzFiles::Write("PlimoLeap/Lang/en.json", data, size);
    plimo::PlimoLanguage::Reset();
    plimo::PlimoLanguage::All();
    plimo::PlimoLanguage::Set("en");
    plimo::PlimoLanguage::T("시작");
    plimo::PlimoLanguage::Format("{0} 코인", 12);
    plimo::PlimoLanguage::Texts(plimo::PlimoLanguage::TextMap{{"climb_height", "{0} m"}});
    plimo::PlimoLanguage::LabelStartSize(40, plimo::PlimoLanguage::T("설정"));
    return 0;
}
