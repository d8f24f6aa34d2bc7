// The Clipboard over QClipboard: texts pass between Windows-1252 and Unicode at this edge.
#pragma once

#include "platform/devices/clipboard.h"

namespace torvaline {

class QtClipboard final : public Clipboard {
public:
    void Clear() override;
    void SetText(const std::string& text) override;
    std::string GetText() override;
};

}  // namespace torvaline
