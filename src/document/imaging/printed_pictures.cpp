// Pictures on the printed page: a logo or picture command's file, checked to lie in the
// new-data folder, and the signature picture.
#include "document/imaging/printed_page.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/line_commands.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page_parts.h"
#include "document/imaging/stress_chart_drawing.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/form_calls.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

using namespace printed_page_parts;

// Loads the picture into the shared PrintBMP holder and paints it at its own size. The whole job
// is one guarded step, so a retry loads the file again; a file that will not load ends the step
// quietly, with no retry box.
void PrintedPage::paintLogoPicture(const std::string& file, int x, int y) {
    if (file.empty()) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    guarded([&] {
        Canvas& holder = engine_.surfaces().PrintBMP();
        if (!holder.LoadPicture(file)) return;
        const double tpx = device.TwipsPerPixelX(), tpy = device.TwipsPerPixelY();
        const auto scale = device.SaveScale();
        // The logo painter works in units of 15 twips.
        device.SetScaleWidth(device.Width() / 15);
        device.SetScaleHeight(device.Height() / 15);
        // With the scale set to a fifteenth of the device's size in twips, x = 300 becomes 20
        // units. A quotient that CInt cannot convert falls back to 0.
        output_.PaintPrinterPicture(2, holder, CInt(x / 15.0).value_or(0), CInt(y / 15.0).value_or(0),
                                    holder.Width() / 15, holder.Height() / 15, 0, 0, holder.Width() / tpx,
                                    holder.Height() / tpy, RasterSourceCopy, file);
        device.RestoreScale(scale);
        // After the saved scale is back, the width and height are still set to the page's 11400 by
        // 16550, whatever scale stood before the picture.
        device.SetScaleWidth(pageWidth);
        device.SetScaleHeight(pageHeight);
    });
}

std::string PrintedPage::PictureFile(const std::string& name, bool network) const {
    // A picture named in a paragraph or an answer is a file of the new-data folder: no
    // folder, drive or parent part, and after the path mapper it must still lie there.
    const std::string trimmed = Trim(name);
    const PathMapper& paths = engine_.paths();
    std::error_code error;
    std::filesystem::path folder, file;
    // Only a name with two leading backslashes goes to the network root. With network set, a plain
    // name still takes the folder branch below, so a signature may stand in either place.
    if (network && Left(trimmed, 2) == "\\\\") {
        if (holds(trimmed, "..")) return {};
        folder = paths.networkRoot();
        file = paths.toHost(trimmed);
    } else {
        if (trimmed.empty() || holds(trimmed, "..") || holds(trimmed, "\\") || holds(trimmed, "/") ||
            holds(trimmed, ":"))
            return {};
        folder = paths.toHost(engine_.session().NewDataPath);
        file = paths.toHost(engine_.session().NewDataPath + trimmed);
    }
    // Links are resolved on both sides, so a link inside the folder is judged by where it points.
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    // A folder ending in a separator has an empty last component, and neither comparison below
    // would match it: "/data/new/" must become "/data/new".
    if (!root.has_filename()) root = root.parent_path();
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    if (error) return {};
    if (network) {
        // Compares whole components, not characters: the root "/net/share" accepts
        // "/net/share/a.bmp" but not "/net/share2/a.bmp". Subfolders of the root are accepted
        // here.
        const auto [end, ignored] = std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end());
        if (end != root.end()) return {};
    } else if (canonical.parent_path() != root) {
        // Without network the file must stand directly in the folder; a subfolder is not enough.
        return {};
    }
    if (!std::filesystem::is_regular_file(canonical, error)) return {};
    return canonical.string();
}

// A refused name, a missing file and a picture that will not load all give the same message, and
// the page goes on. The painting is not run through guarded here, so a printer failure passes to
// the caller.
void PrintedPage::PrintSignatureImage(const std::string& file) {
    Canvas& device = engine_.surfaces().OutputDevice();
    Canvas& holder = engine_.surfaces().PrintBMP();
    const std::string path = PictureFile(file, true);
    if (path.empty() || !holder.LoadPicture(path)) {
        engine_.messages().ShowMessage("Missing Image",
                                       "Missing Signature Image File '" + file + "'\r\nNo signature printed", 0);
        return;
    }
    const double width = device.userX(holder.Width()), height = device.userY(holder.Height());
    // The source is the whole picture in its own pixels, so it is shrunk, not cropped: 3000 by
    // 1500 is painted as 1000 by 500.
    output_.PaintPrinterPicture(2, holder, device.CurrentX(), device.CurrentY(), width / 3, height / 3, 0, 0,
                                holder.Width() / holder.TwipsPerPixelX(), holder.Height() / holder.TwipsPerPixelY(),
                                RasterSourceCopy, path);
}

}  // namespace torvaline
