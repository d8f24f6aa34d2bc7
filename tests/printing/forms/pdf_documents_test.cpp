/*
 * Checks that loading the engine library does not by itself bring in qpdf, and that the first
 * request for the PDF calls still yields a usable table. The list of needed libraries comes from
 * the dynamic section of the engine as loaded in this process; an empty list skips the test.
 * Otherwise the call table is fetched and tried on a missing file, which must fail with a null
 * document and an error text naming the file.
 */
#include "printing/forms/pdf_documents.h"

#include <elf.h>
#include <link.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvaline {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The libraries the loaded engine library names as needed, read from its dynamic section;
// nothing found when the engine is linked into the program itself.
std::vector<std::string> engineNeeds() {
    std::vector<std::string> needed;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (!name.ends_with("libtorvaline_engine.so")) return 0;
            for (int k = 0; k < info->dlpi_phnum; ++k) {
                if (info->dlpi_phdr[k].p_type != PT_DYNAMIC) continue;
                const auto* dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[k].p_vaddr);
                const char* strings = nullptr;
                // The names are stored as offsets into the string table, and its entry may stand
                // after theirs. So one pass finds the table and a second reads the names; without
                // a table the second pass does nothing.
                for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry)
                    if (entry->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
                for (const ElfW(Dyn)* entry = dynamic; strings && entry->d_tag != DT_NULL; ++entry)
                    if (entry->d_tag == DT_NEEDED)
                        static_cast<std::vector<std::string>*>(out)->push_back(strings + entry->d_un.d_val);
            }
            // A non-zero result ends the walk over the loaded objects, so no later object adds its
            // names.
            return 1;
        },
        &needed);
    return needed;
}

TEST(PdfDocuments, TheEngineStartsWithoutQpdfAndLoadsItsModuleOnTheFirstCall) {
    const std::vector<std::string> needed = engineNeeds();
    if (needed.empty()) GTEST_SKIP() << "the engine is built into this program";
    for (const std::string& library : needed) EXPECT_THAT(library, Not(HasSubstr("qpdf")));
    std::string error;
    const PdfDocumentCalls* calls = PdfDocuments(error);
    ASSERT_NE(calls, nullptr) << error;
    int pages = -1;
    EXPECT_EQ(calls->open("/no/such/form.pdf", pages, error), nullptr);
    EXPECT_THAT(error, HasSubstr("form.pdf"));
}

}  // namespace
}  // namespace torvaline
