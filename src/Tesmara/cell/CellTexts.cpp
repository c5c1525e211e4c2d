/*
 * Finds the words the cell designer shows, both its fixed labels and the messages that answer a
 * CellModel action. A fixed table pairs each CellText with a language key and a UTF-8 fallback;
 * CellDesignText indexes it by enum value and asks the language service for the key.
 * CellMessageText turns an outcome's message into a CellText and goes through the same lookup. The
 * rows must follow the order of the enum, because the id stored in a row takes no part in the
 * lookup.
 */
#include "Tesmara/cell/CellTexts.h"

#include "Tesmara/ui/ModuleServices.h"

namespace tesmara {

const std::array<CellTextEntry, size_t(CellText::Count)>& CellTextTable()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The array size comes from CellText::Count: one row too many does not compile, but a
    // missing row does, and leaves the last entry with a null key and fallback. A new text needs
    // its enum value and its row at the same position.
    static const std::array<CellTextEntry, size_t(CellText::Count)> table = {{
        {CellText::Title, L"IDS_MODULE_CELLDLG_TITLE", "模块最小单元设计"},
        {CellText::Frame, L"IDS_MODULE_CELLDLG_FRAME", "单元虚拟大小256X256像素"},
        {CellText::SizeLabel, L"IDS_MODULE_CELLDLG_SIZE", "实际大小(mm) "},
        {CellText::LampSize, L"IDS_MODULE_CELLDLG_LAMP_SIZE", "灯大小信息:"},
        {CellText::LampSizeFormat, L"IDS_MODULE_CELLDLG_LAMP_SIZE_FORMAT", "灯大小信息：宽度 %.1f(mm) ，高度 %.1f(mm)"},
        {CellText::AddRed, L"IDS_MODULE_CELLDLG_ADD_RED", "添加红灯"},
        {CellText::AddGreen, L"IDS_MODULE_CELLDLG_ADD_GREEN", "添加绿灯"},
        {CellText::AddBlue, L"IDS_MODULE_CELLDLG_ADD_BLUE", "添加蓝灯"},
        {CellText::ShowInfo, L"IDS_MODULE_CELLDLG_SHOW_INFO", "显示灯信息"},
        {CellText::HideInfo, L"IDS_MODULE_CELLDLG_HIDE_INFO", "隐藏灯信息"},
        {CellText::Delete, L"IDS_MODULE_CELLDLG_DELETE", "删除(&Del)"},
        {CellText::Merge, L"IDS_MODULE_CELLDLG_MERGE", "合并"},
        {CellText::Separate, L"IDS_MODULE_CELLDLG_SEPARATE", "分开"},
        {CellText::Browse, L"IDS_MODULE_CELLDLG_BROWSE", "浏览..."},
        {CellText::Ok, L"IDS_MODULE_CELLDLG_OK", "确定(&A)"},
        {CellText::Exit, L"IDS_MODULE_CELLDLG_EXIT", "退出(&E)"},
        {CellText::LedTotal, L"IDS_MODULE_CELLDLG_LED_TOTAL", "LED总数:"},
        {CellText::LogicalCell, L"IDS_MODULE_CELLDLG_LOGICAL_CELL", "单元逻辑大小:　　    256*256(pixel)"},
        {CellText::LedSize, L"IDS_MODULE_CELLDLG_LED_SIZE", "选择LED物理尺寸:"},
        {CellText::LedPixels, L"IDS_MODULE_CELLDLG_LED_PIXELS", "选择LED逻辑大小:"},
        {CellText::LedPlace, L"IDS_MODULE_CELLDLG_LED_PLACE", "选择LED坐标:"},
        {CellText::CellSizeRange, L"IDS_MODULE_CELLDLG_MSG_CELL_SIZE", "Cell Size in 1.0~100.0(mm)"},
        {CellText::CheckCellSize, L"IDS_MODULE_CELLDLG_MSG_CHECK_SIZE", "please check cell size."},
        {CellText::ChooseCell, L"IDS_MODULE_CELLDLG_MSG_CHOOSE_CELL", "please choose a cell."},
        {CellText::ChooseLight, L"IDS_MODULE_CELLDLG_MSG_CHOOSE_LIGHT", "please choose a light."},
        {CellText::LampMissing, L"IDS_MODULE_CELLDLG_MSG_LAMP_MISSING", "\" does not exist."},
        {CellText::SelectLed, L"IDS_MODULE_CELLDLG_MSG_SELECT_LED", "Please select a LED."},
        {CellText::MergeTooFew, L"IDS_MODULE_CELLDLG_MSG_MERGE_FEW", "Parallel LED is than the sum of the one."},
        {CellText::MergeColours, L"IDS_MODULE_CELLDLG_MSG_MERGE_COLOUR", "Parallel LED must be the same color type."},
        {CellText::SeparateNone, L"IDS_MODULE_CELLDLG_MSG_SEPARATE_NONE", "Paiallel LED is than the sum of the zero."},
        {CellText::EmptyCell, L"IDS_MODULE_CELLDLG_MSG_EMPTY", "Invalid The first of Cell."},
        {CellText::OpenFailed, L"IDS_MODULE_CELLDLG_MSG_OPEN_FAILED", "open failed"},
    }};
    return table;
}

QString CellDesignText(CellText id)
{
    // The enum value is the row number: CellText::Frame is 1 and picks the second row. at() throws
    // std::out_of_range for CellText::Count, which has no row.
    const CellTextEntry& entry = CellTextTable().at(size_t(id));
    // LampSizeFormat comes back with its two %.1f places unfilled; the caller supplies the width,
    // then the height.
    return LoadModuleDesignText(entry.key, QString::fromUtf8(entry.fallback));
}

QString CellMessageText(const CellModel::Outcome& outcome)
{
    using Message = CellModel::Message;
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // out a new Message without a text.
    switch (outcome.message) {
    case Message::None: return {};
    case Message::CellSizeRange: return CellDesignText(CellText::CellSizeRange);
    case Message::CheckCellSize: return CellDesignText(CellText::CheckCellSize);
    case Message::ChooseCell: return CellDesignText(CellText::ChooseCell);
    case Message::ChooseLight: return CellDesignText(CellText::ChooseLight);
    case Message::LampMissing:
        // The path comes first and the text is appended, so a translation of LampMissing has to
        // read as the end of a sentence.
        return QString::fromStdWString(outcome.path) + CellDesignText(CellText::LampMissing);
    case Message::SelectLed: return CellDesignText(CellText::SelectLed);
    case Message::MergeTooFew: return CellDesignText(CellText::MergeTooFew);
    case Message::MergeColours: return CellDesignText(CellText::MergeColours);
    case Message::SeparateNone: return CellDesignText(CellText::SeparateNone);
    case Message::EmptyCell: return CellDesignText(CellText::EmptyCell);
    case Message::OpenFailed: return CellDesignText(CellText::OpenFailed);
    }
    return {};
}

}  // namespace tesmara
