// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fontdialog.h"

#include "ui/accessibility.h"
#include "ui/windowtexts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

namespace {

QIcon swatch(const QColor &colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The toolkit's font dialog as a part of ours. On its own it takes Enter and
// Escape for itself and hides, leaving the dialog around it open and empty:
// here its keys and its own confirmation (Enter in the face and style lists)
// are the whole dialog's.
class EmbeddedFontDialog final : public QFontDialog {
public:
    explicit EmbeddedFontDialog(QDialog &dialog)
        : QFontDialog(&dialog)
        , m_dialog(dialog) {
        setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        setWindowFlags(Qt::Widget);
    }

    void done(int result) override { m_dialog.done(result); }

protected:
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }

private:
    QDialog &m_dialog;
};

// The font that confirming gives the field: what the user changed in the
// dialog, applied to the field's font. What was left alone stays exactly as
// it was, the face that the list shows under a stand-in's name included.
QFont withChanges(QFont font, const QFont &offered, const QFont &chosen) {
    if (chosen.family() != offered.family() || chosen.styleName() != offered.styleName() ||
        chosen.weight() != offered.weight() || chosen.style() != offered.style()) {
        font.setFamily(chosen.family());
        font.setStyleName(chosen.styleName());
        font.setWeight(chosen.weight());
        font.setStyle(chosen.style());
    }
    if (chosen.pointSizeF() != offered.pointSizeF()) {
        font.setPointSizeF(chosen.pointSizeF());
    }
    font.setUnderline(chosen.underline());
    font.setStrikeOut(chosen.strikeOut());
    return font;
}

// The toolkit's dialog leaves its face, style and size lists without a name for
// a screen reader (its labels name the face and style lists only as their
// keyboard shortcuts, and the size label the size field): each list is named
// after the label above it.
void nameFontLists(QFontDialog &dialog) {
    QString sizeName;
    for (const QLabel *label : dialog.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QString name = QString(label->text()).remove(u'&');
        if (auto *list = qobject_cast<QListView *>(label->buddy())) {
            list->setAccessibleName(name);
        } else if (qobject_cast<QLineEdit *>(label->buddy()) != nullptr) {
            sizeName = name;
        }
    }
    // Its own lists, not those of its drop-down lists.
    for (QListView *list : dialog.findChildren<QListView *>(Qt::FindDirectChildrenOnly)) {
        if (list->accessibleName().isEmpty()) {
            list->setAccessibleName(sizeName);
        }
        // A new face fills the style and size lists, which tell a screen
        // reader of their new entries as if they had the focus; the list that
        // has it tells of its own entry again after them.
        QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                         [list] { tellCurrentEntryLater(*list); });
    }
}

} // namespace

FontDialog::FontDialog(QWidget &owner)
    : QObject(&owner)
    , m_owner(owner) {}

bool FontDialog::execute() {
    if (m_dialog == nullptr) {
        build();
    }
    // The list holds the faces that are installed: show the one standing in
    // for a face that is not, in the style standing in for the font's (given
    // a face alone, the list takes that face's first style).
    const QFontInfo standIn(m_font);
    QFont shown = m_font;
    shown.setFamily(standIn.family());
    shown.setStyleName(standIn.styleName());
    m_fonts->setCurrentFont(shown);
    const QFont offered = m_fonts->currentFont();
    showColour(m_colour);
    if (m_dialog->exec() != QDialog::Accepted) {
        return false;
    }
    m_font = withChanges(m_font, offered, m_fonts->currentFont());
    m_colour = m_colours->currentData().value<QColor>();
    return true;
}

void FontDialog::build() {
    m_dialog = new QDialog(&m_owner);
    m_dialog->setObjectName(u"fontDialog"_s);
    m_dialog->setWindowTitle(kFontDialogTitle);

    m_fonts = new EmbeddedFontDialog(*m_dialog);
    nameFontLists(*m_fonts);

    m_colours = new QComboBox(m_dialog);
    m_colours->setObjectName(u"colours"_s);
    for (const NamedColour &colour : kBasicColours) {
        m_colours->addItem(swatch(QColor(colour.rgb)), QString::fromUtf16(colour.name),
                           QColor(colour.rgb));
    }
    auto *colourRow = new QFormLayout;
    colourRow->addRow(kColourLabel, m_colours);
    // The toolkit's sample shows the font in black alone; here it shows the
    // colour chosen as well, as the field will.
    m_sample = m_fonts->findChild<QLineEdit *>(u"qt_fontDialog_sampleEdit"_s);
    connect(m_colours, &QComboBox::currentIndexChanged, this,
            [this] { showInSample(m_colours->currentData().value<QColor>()); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_dialog);
    connect(buttons, &QDialogButtonBox::accepted, m_dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    // The embedded dialog's own hidden buttons would otherwise keep the
    // default, and Enter would press nothing.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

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
    showInSample(colour);
}

void FontDialog::showInSample(const QColor &colour) {
    if (m_sample == nullptr) {
        return;
    }
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Text, colour);
    m_sample->setPalette(palette);
}

} // namespace kvizor::ui
