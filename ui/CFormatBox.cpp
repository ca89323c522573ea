/*
 * A combo box that offers presets first and then all output formats, under headings that cannot be
 * chosen. A row's roles tell what it is: preset rows carry a preset and a format name, format rows
 * a format name alone. fill() must run first, as it stores the preset store and the catalogue that
 * the other methods use. The menu's actions change the store and, on success, rebuild the rows
 * through refill(); a problem comes back as text and is shown by tell().
 */
#include "CFormatBox.h"

#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "app/CPresetStore.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/presetRefusal.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStandardItemModel>

namespace {

QString fileFilter()
{
    return CFormatBox::tr("Kalvenor presets (*.%1)").arg(QLatin1String(CPresetStore::kExtension));
}

} // namespace

CFormatBox::CFormatBox(QWidget* apParent)
    : QComboBox(apParent)
{
    // activated() comes from the user's choice, not from setCurrentIndex(), so rebuilding the list
    // applies no preset.
    connect(this, &QComboBox::activated, this, &CFormatBox::onActivated);
}

void CFormatBox::addHeading(const QString& aText)
{
    auto* heading = new QStandardItem(aText);
    // Without flags the row can be neither selected nor enabled by the user. It also gets no
    // format or preset name.
    heading->setFlags(Qt::NoItemFlags);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    qobject_cast<QStandardItemModel*>(model())->appendRow(heading);
}

// Keeps pointers to both arguments, so they must outlive the box or the next fill().
void CFormatBox::fill(CPresetStore& aPresets, const CCatalogue& aCatalogue)
{
    mpPresets = &aPresets;
    mpCatalogue = &aCatalogue;
    // Clearing and adding rows changes the current index; listeners are not to hear of these
    // passing states.
    const QSignalBlocker quiet(this);
    clear();
    if (!aPresets.presets().isEmpty())
        addHeading(tr("Presets"));
    for (const CPreset& preset : aPresets.presets()) {
        // A shipped preset is named in the user's language; it is known by its own name.
        addItem(preset.shipped ? CCatalogue::translated(preset.name) : preset.name);
        // count() - 1 is the row just added.
        setItemData(count() - 1, preset.formatName, kFormatRole);
        setItemData(count() - 1, preset.name, kPresetRole);
    }
    const QStringList names = aCatalogue.outputFormatNames();
    if (!names.isEmpty() && !aPresets.presets().isEmpty())
        addHeading(tr("All formats"));
    for (const QString& name : names) {
        const CFormatInfo* format = aCatalogue.outputFormat(name);
        addItem(QStringLiteral("%1 - %2 (*.%3)")
                    .arg(format->name, CCatalogue::translated(format->details), format->extention),
                name);
        // The name is stored twice: as the default user data, which refill() searches, and under
        // the role that preset rows use too.
        setItemData(count() - 1, name, kFormatRole);
    }
    // The new rows have lost their marks, so the last known capabilities are applied again.
    if (mpCapabilities)
        markUnusable(*mpCapabilities);
}

void CFormatBox::markUnusable(const CEncoderCapabilities& aCapabilities)
{
    // Kept for later fills, so the object must stay alive. Before the first fill() there is no
    // catalogue and the loop does nothing; fill() then does the marking.
    mpCapabilities = &aCapabilities;
    auto* items = qobject_cast<QStandardItemModel*>(model());
    for (int row = 0; row < count() && mpCatalogue; ++row) {
        const CFormatInfo* format =
            mpCatalogue->outputFormat(itemData(row, kFormatRole).toString());
        // Skips the headings, which enabling would make selectable.
        if (!format)
            continue;
        // Null for a plain format row, which is judged by its format alone.
        const CPreset* preset = mpPresets->find(itemData(row, kPresetRole).toString());
        const QString reason = preset ? presetRefusal(*preset, *mpCatalogue, aCapabilities)
                                      : CFormatSupport::unwritableReason(*format, aCapabilities);
        items->item(row)->setEnabled(reason.isEmpty());
        // An empty value removes the tooltip of an earlier marking, so rows can become usable
        // again with another encoder.
        setItemData(row, reason.isEmpty() ? QVariant() : reason, Qt::ToolTipRole);
    }
}

bool CFormatBox::choosePreset(const QString& aName)
{
    const int row = findData(aName, kPresetRole);
    if (row < 0)
        return false;
    setCurrentIndex(row);
    // setCurrentIndex() does not emit activated(), so the preset is applied by hand.
    onActivated(row);
    return true;
}

void CFormatBox::onActivated(int aRow)
{
    const CPreset* preset =
        mpPresets ? mpPresets->find(itemData(aRow, kPresetRole).toString()) : nullptr;
    // A plain format row has no preset: nothing is applied and no signal is sent.
    if (!preset)
        return;
    preset->apply(*mpCatalogue);
    // Sent after applying, so receivers find the preset's values in place.
    emit presetApplied();
}

void CFormatBox::refill(const QString& aPresetName)
{
    // Read before fill() clears the rows, as the fallback when the named preset is not listed.
    const QString format = formatName();
    fill(*mpPresets, *mpCatalogue);
    const int preset = findData(aPresetName, kPresetRole);
    setCurrentIndex(preset >= 0 ? preset : findData(format));
}

QMenu* CFormatBox::createPresetMenu(QWidget* apParent)
{
    const CPreset* chosen = mpPresets ? mpPresets->find(presetName()) : nullptr;
    // Shipped presets can be exported but not renamed or deleted.
    const bool own = chosen && !chosen->shipped;
    auto* menu = new QMenu(apParent);
    menu->addAction(tr("Save as Preset..."), this, &CFormatBox::saveAsPreset)
        ->setEnabled(mpPresets && !formatName().isEmpty());
    menu->addAction(tr("Rename Preset..."), this, &CFormatBox::renamePreset)->setEnabled(own);
    menu->addAction(tr("Delete Preset"), this, &CFormatBox::deletePreset)->setEnabled(own);
    menu->addSeparator();
    menu->addAction(tr("Export Preset..."), this, &CFormatBox::exportPreset)->setEnabled(chosen);
    menu->addAction(tr("Import Preset..."), this, &CFormatBox::importPreset)->setEnabled(mpPresets);
    return menu;
}

void CFormatBox::contextMenuEvent(QContextMenuEvent* apEvent)
{
    QMenu* menu = createPresetMenu(this);
    // popup() returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(apEvent->globalPos());
}

void CFormatBox::saveAsPreset()
{
    bool accepted = false;
    const QString name = QInputDialog::getText(this, tr("Save as Preset"), tr("Preset name:"),
                                               QLineEdit::Normal, presetName(), &accepted);
    // Tells Cancel from an empty name; an empty name goes on to the store, which answers with a
    // problem or none.
    if (!accepted)
        return;
    const QString problem = mpPresets->save(CPreset::current(name, formatName(), *mpCatalogue));
    if (!problem.isEmpty())
        return tell(problem);
    refill(name.trimmed());
}

void CFormatBox::renamePreset()
{
    // Fetched before the prompt, since it is both the suggested text and the key to rename by.
    const QString old = presetName();
    bool accepted = false;
    const QString name = QInputDialog::getText(this, tr("Rename Preset"), tr("New name:"),
                                               QLineEdit::Normal, old, &accepted);
    if (!accepted)
        return;
    const QString problem = mpPresets->rename(old, name);
    if (!problem.isEmpty())
        return tell(problem);
    refill(name.trimmed());
}

void CFormatBox::deletePreset()
{
    const QString problem = mpPresets->remove(presetName());
    if (!problem.isEmpty())
        return tell(problem);
    refill(QString());
}

void CFormatBox::exportPreset()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export Preset"),
                                     QDir::home().filePath(QStringLiteral("%1.%2").arg(
                                         presetName(), QLatin1String(CPresetStore::kExtension))),
                                     fileFilter());
    // An empty path means cancelled. A successful export returns no text, and tell() then stays
    // silent.
    if (!path.isEmpty())
        tell(mpPresets->exportTo(presetName(), path));
}

void CFormatBox::importPreset()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import Preset"), QDir::homePath(), fileFilter());
    if (path.isEmpty())
        return;
    const QString problem = mpPresets->importFrom(path);
    if (!problem.isEmpty())
        return tell(problem);
    // Keeps the present choice; the imported preset is listed but neither selected nor applied.
    refill(presetName());
}

void CFormatBox::tell(const QString& aProblem)
{
    if (!aProblem.isEmpty())
        QMessageBox::warning(this, tr("Presets"), aProblem);
}
