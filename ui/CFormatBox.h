#pragma once

#include <QComboBox>
#include <QString>

class CCatalogue;
class CEncoderCapabilities;
class CPresetStore;
class QMenu;

// The output format box: the presets first, then "All formats", each group under a heading that
// cannot be chosen; with the list open, typing goes to the first entry that starts with what was
// typed. An entry the installed encoder cannot use is disabled, its reason as the tooltip. A
// format's entry holds the format's name as its data, as a plain format box would; a preset's
// entry holds none, but its preset's name. formatName() is the chosen entry's format either way.
// Its context menu saves the chosen format and options as a preset, and renames, deletes,
// exports and imports presets.
class CFormatBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kFormatRole = Qt::UserRole + 1;
    static constexpr int kPresetRole = Qt::UserRole + 2;

    explicit CFormatBox(QWidget* apParent = nullptr);

    // The store and the catalogue outlive the box.
    void fill(CPresetStore& aPresets, const CCatalogue& aCatalogue);
    void markUnusable(const CEncoderCapabilities& aCapabilities);
    QString formatName() const { return currentData(kFormatRole).toString(); }
    // Empty when the entry chosen is a format of its own.
    QString presetName() const { return currentData(kPresetRole).toString(); }
    // Chooses the preset's entry; false when there is none of that name.
    bool choosePreset(const QString& aName);
    // The context menu's preset actions, for the chosen entry; owned by aParent.
    QMenu* createPresetMenu(QWidget* apParent);

signals:
    // A preset's entry was chosen, or a preset was changed: the options may have changed.
    void presetApplied();

protected:
    void contextMenuEvent(QContextMenuEvent* apEvent) override;

private:
    void addHeading(const QString& aText);
    void refill(const QString& aPresetName);
    void onActivated(int aRow);
    void saveAsPreset();
    void renamePreset();
    void deletePreset();
    void exportPreset();
    void importPreset();
    void tell(const QString& aProblem);

    CPresetStore* mpPresets = nullptr;
    const CCatalogue* mpCatalogue = nullptr;
    const CEncoderCapabilities* mpCapabilities = nullptr;
};
