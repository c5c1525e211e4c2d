#pragma once
// What an editor tells the property panel, kept by a test in place of the panel.

#include "common/editors/EditorPanelUpdate.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class IProperty;

struct PanelNotices {
    std::vector<std::pair<IProperty*, int>> told;

    editors::PanelUpdate Sink()
    {
        return [this](IProperty* item, int rows) { told.emplace_back(item, rows); };
    }
    // The rows told since the last call, in order; each notice must be of `item`.
    std::vector<int> TakeRows(const IProperty* item, const char* what)
    {
        std::vector<int> rows;
        for (const auto& [changed, row] : std::exchange(told, {})) {
            EXPECT_EQ(changed, item) << what;
            rows.push_back(row);
        }
        return rows;
    }
};
