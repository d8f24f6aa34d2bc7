// The document status: the product's status keys from [Status Key] of the product INI file,
// the open file's 25-character status string (Session::StatusString), the rules by which a
// key is set, cleared or refused, and the Status menu as a headless model that the windows
// show (the main window's QMenu, the file explorer's menu).
#pragma once

#include <array>
#include <string>

namespace torvaline {

class Engine;

// One status key; every field is empty when the INI file does not define it.
struct StatusKey {
    std::string Letter;  // the key's character in the status string
    std::string Desc;    // menu caption; "&" marks the access character
    std::string Mask;    // characters that must all occur, same case, before the key is chosen
    std::string ALevel;  // "" no rule, "0" never from the menu, else the lowest access level
    std::string AType;   // "" progressive, "T" toggle, "P" lowered when an earlier key is set
    std::string PTDesc;  // the key's stage name in status searches
};

struct StatusMenuItem {
    bool present = false;  // the item exists in the menu
    std::string caption;   // as QMenu reads it: "&" a mnemonic, "&&" one "&"
    bool enabled = false;
    bool checked = false;
    bool checkable = false;
};

struct StatusMenu {
    std::string caption = "&Status: None";
    bool shown = false;
    bool enabled = true;
    std::array<StatusMenuItem, 21> items;  // items 1 to 20
};

class DocumentStatus {
public:
    static constexpr int KeyCount = 20;
    static constexpr int StatusLength = 25;

    explicit DocumentStatus(Engine& engine) : engine_(engine) {}

    // Reads keys 1 to 20 for the current product unless they are already loaded for it;
    // captions the menu items. Always 1.
    int LoadStatusKeys();
    void LoadStatusStageNames();
    // A new status string for the current file: key 1 reached (pending in edition a1), the
    // others pending, padded to 24 and ended by the file count; "" after an error.
    std::string MakeInitialStatus();
    // Whether key `key` (1 to 20) may be chosen now: the rules that enable its menu item.
    [[nodiscard]] bool CanChangeStatus(int key);
    // Sets or toggles key `keyIndex` + 1 of the current status string, or refuses it.
    void ChangeStatus(int keyIndex);
    void RefreshStatusMenu();

    // Fields of key 1 to 24 ("" outside).
    std::string GetStatusKeyLetter(int key) const { return field(key, &StatusKey::Letter); }
    std::string GetStatusKeyDescription(int key) const { return field(key, &StatusKey::Desc); }
    std::string GetStatusKeyMask(int key) const { return field(key, &StatusKey::Mask); }
    std::string GetStatusKeyLevel(int key) const { return field(key, &StatusKey::ALevel); }
    std::string GetStatusKeyType(int key) const { return field(key, &StatusKey::AType); }
    std::string GetStatusKeyStage(int key) const { return field(key, &StatusKey::PTDesc); }
    // The letters of keys 1 to 20, in key order.
    std::string KeyLetters() const;

    // Status menu items: made present, or removed; a repeated call changes nothing.
    static void LoadStatusMenuItem(StatusMenu& menu, int item);
    static void UnloadStatusMenuItem(StatusMenu& menu, int item);

    std::array<StatusKey, 25> Keys;  // keys 1 to 24 (21 to 24 always empty)
    std::string LoadedProduct;       // the product the keys were read for
    bool KeysLoaded = false;
    int IniReads = 0;  // key tables read from the INI file
    std::string LastStatusDescription;
    // A status waiting to replace the file's (Session::StatusString) at the next load.
    std::string PendingStatusText;
    StatusMenu Menu;  // the main window's Status menu
    // The user's permitted status letters under "New Security" (the store name STATUSK).
    std::string UserStatusKeys;

private:
    std::string field(int key, std::string StatusKey::*member) const;
    [[nodiscard]] bool fileReferencePresent(const std::string& storeName);
    // The edition rules of the menu's step 2 for the character `c` at position `key`.
    [[nodiscard]] bool editionAllows(int key, char c);
    [[nodiscard]] bool ruleAllows(int key);

    Engine& engine_;
};

// The status keys loaded for the current product (the knowledge-base tables' step).
void LoadStatusKeys(Engine& engine);
// Key `key` (1 to 20) as status searches read it: its stage name, its kind and its letter.
struct StatusKeyRow {
    std::string description, kind, code;
};
StatusKeyRow GetStatusKeyRow(Engine& engine, int key);

}  // namespace torvaline
