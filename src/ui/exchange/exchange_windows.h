// The Qt forms of the Export and Email windows (exchange/windows): each shows its model and
// forwards the clicks; the models decide.
#pragma once

namespace torvaline {

void RegisterExchangeWindows();

}  // namespace torvaline
