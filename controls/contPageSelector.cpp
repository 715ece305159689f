#include "controls/contPageSelector.h"

#include <QHBoxLayout>

namespace {

// Clears the flag however the selection change ends.
class SuppressGuard {
public:
    explicit SuppressGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~SuppressGuard() { m_flag = false; }
    SuppressGuard(const SuppressGuard&) = delete;
    SuppressGuard& operator=(const SuppressGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

contPageSelector::contPageSelector(QWidget* parent)
    : QWidget(parent), puPage(new fw::PopupMenu(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(puPage);
    connect(puPage, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mSuppressValueChanged && index >= 0)
            emit valueChanged(index + 1);
    });
}

void contPageSelector::setPage(qint32 page)
{
    if (page <= 0 || page > puPage->ListCount())
        return;
    const SuppressGuard guard(mSuppressValueChanged);
    puPage->setListIndex(page - 1);
}

void contPageSelector::setPageCount(qint32 count)
{
    if (count == puPage->ListCount())
        return;
    const qint32 selected = page();
    const SuppressGuard guard(mSuppressValueChanged);
    puPage->clear();
    for (qint32 n = 1; n <= count; ++n)
        puPage->AddRow(QString::number(n));
    puPage->setListIndex(selected >= 1 && selected <= count ? selected - 1 : -1);
}
