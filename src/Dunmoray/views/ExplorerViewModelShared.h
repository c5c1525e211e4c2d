#pragma once
// What the explorer model's sources share: the horizontal scroll step and the walk
// over the receivers. Included only by the model's own sources, after its header.

#include "Dunmoray/views/ExplorerViewModel.h"

#include <vector>

namespace dunmoray {

namespace explorer_model {

// Pixels one horizontal scroll step moves (arrow keys, wheel, auto-scroll).
inline constexpr int kHorizontalStep = 10;

}  // namespace explorer_model

template <typename Call>
void ExplorerViewModel::ForEachReceiver(Call call)
{
    // A receiver may register another while it is called: walk a copy.
    const std::vector<IExplorerNofity*> receivers = m_receivers;
    for (IExplorerNofity* receiver : receivers)
        call(*receiver);
}

}  // namespace dunmoray
