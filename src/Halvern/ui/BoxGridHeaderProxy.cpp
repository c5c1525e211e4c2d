/*
 * Lays stored header texts over the source model's columns and leaves other header requests to the
 * base class.
 */
#include "Halvern/ui/BoxGridHeaderProxy.h"

void BoxGridHeaderProxy::SetHeaderTexts(std::vector<QString> texts)
{
    m_headers = std::move(texts);
    // Without columns the last section would be -1, so no signal is sent.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant BoxGridHeaderProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        static_cast<size_t>(section) < m_headers.size() && section < columnCount())
        return m_headers[static_cast<size_t>(section)];
    return QIdentityProxyModel::headerData(section, orientation, role);
}
