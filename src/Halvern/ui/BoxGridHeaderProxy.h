#pragma once
// The one model the box grid's view holds: it passes on the table model of the
// column set in use (the boxes' 30 columns with a driver file, the scanned cards'
// 12 without one) and puts the column set's header texts over exactly the columns
// of that model.

#include <QIdentityProxyModel>

#include <vector>

class BoxGridHeaderProxy final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The texts of the column headers, column 1 first; a column without one shows its number.
    void SetHeaderTexts(std::vector<QString> texts);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<QString> m_headers;
};
