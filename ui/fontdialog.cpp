#include "ui/fontdialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <array>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

namespace {

struct NamedColour {
    const char16_t *name;
    QRgb rgb;
};

// The sixteen basic colours, as the colour choice of a font dialog offers them.
constexpr std::array<NamedColour, 16> kColours = {{
    {u"Чёрный", 0x000000},
    {u"Бордовый", 0x800000},
    {u"Зелёный", 0x008000},
    {u"Оливковый", 0x808000},
    {u"Тёмно-синий", 0x000080},
    {u"Фиолетовый", 0x800080},
    {u"Сине-зелёный", 0x008080},
    {u"Серый", 0x808080},
    {u"Серебристый", 0xc0c0c0},
    {u"Красный", 0xff0000},
    {u"Ярко-зелёный", 0x00ff00},
    {u"Жёлтый", 0xffff00},
    {u"Синий", 0x0000ff},
    {u"Фуксия", 0xff00ff},
    {u"Голубой", 0x00ffff},
    {u"Белый", 0xffffff},
}};

QIcon swatch(const QColor &colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

FontDialog::FontDialog(QWidget &owner)
    : QObject(&owner)
    , m_owner(owner) {}

bool FontDialog::execute() {
    if (m_dialog == nullptr) {
        build();
    }
    // The list holds the faces that are installed; show the one standing in
    // for a face that is not.
    QFont shown = m_font;
    shown.setFamily(QFontInfo(m_font).family());
    m_fonts->setCurrentFont(shown);
    showColour(m_colour);
    if (m_dialog->exec() != QDialog::Accepted) {
        return false;
    }
    m_font = m_fonts->currentFont();
    m_colour = m_colours->currentData().value<QColor>();
    return true;
}

void FontDialog::build() {
    m_dialog = new QDialog(&m_owner);
    m_dialog->setObjectName(u"fontDialog"_s);
    m_dialog->setWindowTitle(u"Шрифт"_s);

    m_fonts = new QFontDialog(m_dialog);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);

    m_colours = new QComboBox(m_dialog);
    m_colours->setObjectName(u"colours"_s);
    for (const NamedColour &colour : kColours) {
        m_colours->addItem(swatch(QColor(colour.rgb)), QString::fromUtf16(colour.name),
                           QColor(colour.rgb));
    }
    auto *colourRow = new QFormLayout;
    colourRow->addRow(u"Цвет:"_s, m_colours);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_dialog);
    connect(buttons, &QDialogButtonBox::accepted, m_dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(m_dialog);
    layout->addWidget(m_fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

// Selects `colour` in the colour list, adding it when it is none of the basic ones.
void FontDialog::showColour(const QColor &colour) {
    int index = m_colours->findData(colour);
    if (index < 0) {
        m_colours->addItem(swatch(colour), colour.name(), colour);
        index = m_colours->count() - 1;
    }
    m_colours->setCurrentIndex(index);
}

} // namespace kvizor::ui
