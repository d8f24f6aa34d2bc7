// The service settings editor `TIISParams` ("TIIS Profiles") as a model: the global
// settings (paths, database connections, queues, bar code), the debug switches and one
// service profile per product, with the two changed flags that decide what Update and the
// profile switch write. The Qt form (ui/service/tiis_params_window.h) shows these fields
// and forwards the operator's edits here.
//
// Everything is stored in the edition's product INI file: [TIIS Settings], [Default Paths]
// and [Debug Default]. Passwords are written in the text codec's form only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "webservice/host/console/service_settings.h"

namespace torvaline {

class ServiceHost;

// The options of the Product Settings tab's option groups, as the fields hold them.
inline constexpr const char* OptionLeft = "Left";
inline constexpr const char* OptionRight = "Right";
inline constexpr const char* OptionCentre = "Centre";

class SettingsEditor {
public:
    static constexpr int FrameCount = 4;  // heading, left margin, right margin, footer

    explicit SettingsEditor(ServiceHost& host) : host_(host) {}

    // TIISParams.Load: clears the fields, reads the settings again and shows them on
    // "Global Settings" / "Paths".
    void Load();
    void Initialise_Values();
    // Fills the Product Settings fields from the profile chosen in the combo box.
    void Pop_Array_To_Current_Dialog();
    // Writes the shown profile's fields into its row (the running service uses them at once)
    // and its 79 keys into [TIIS Settings].
    void Write_Alternate_to_INI();
    void PressUpdate();
    // altProducts.Click: asks to save the edits of the profile shown before when there are
    // any, then shows the chosen one.
    void ChooseProfile(int index);
    // Close and QueryUnload: asks to save the shown profile when Update is enabled.
    void Close();

    // The field handlers: an edit outside loading sets its changed flag and enables Update.
    void EditGlobal(std::string& field, const std::string& value);
    void EditProfile(ProfileKey key, const std::string& value);
    void SetFrame(int frame, bool on);
    void SetMqSeries(bool on);
    void SetBarCode(bool on);
    // Leaving "Questionaire Width:": a value below 350 is refused with a note (the value
    // stays as typed).
    void LeaveQuestionnaireWidth();

    // The Debug tab: the first four are written at once, the others live for the run.
    enum class DebugSwitch { ShowReferences, TiisLog, UvraTiisLog, EventLog, ScriptNames, Sql, ReturnedData };
    void SetDebugSwitch(DebugSwitch which, bool on);
    // The files the service's logs are written to.
    std::string TiisLogPath() const;
    std::string UvraTiisLogPath() const;
    void DeleteTiisLog();
    void DeleteUvraTiisLog();
    // The event log's text, for the read-only viewer ("" when there is none).
    std::string EventLogText() const;
    // "Show Internal Browser" (not stored): while it is ticked the form shows what the
    // scripts' hidden browser shows. The browser's address and document, read while it
    // runs; nothing when no hidden browser has been started (none is started for this).
    bool ShowInternalBrowser = false;
    struct BrowserPage {
        std::string address, html;
    };
    [[nodiscard]] std::optional<BrowserPage> InternalBrowserPage() const;

    // The MSMQ tab's buttons.
    void CreateQueue();
    void ResetQueue();

    // The fields.
    std::array<std::string, 5> GlobalPaths;   // source, destination, data, database, charity
    std::array<std::string, 3> ProductPaths;  // source, destination, database
    DatabaseConnection First, Second;         // passwords in clear here; the form masks them
    std::string MsmqMachine, MqSendQueue, MqReceiveQueue;
    bool MqSeries = false;
    bool BarCode = false;
    std::string BarCodeDocument, BarCodeStore, BarCodeX, BarCodeY, BarCodeRotation;
    std::array<bool, 7> Debug{};
    std::vector<std::string> ProfileNames;  // the combo box
    int SelectedProfile = 0;                // its index
    std::string ShownProfile;
    // The Product Settings fields by key: texts as typed; check boxes "True" or "False";
    // option groups the option's caption ("Left", "Right", "Centre", or for PickListStyle
    // and PrintMode "0" or "1").
    std::array<std::string, ProfileKeyCount> Fields;
    std::array<bool, FrameCount> FrameFieldsEnabled{};

    bool Loading = false;
    bool GlobalChanged = false;
    bool ProfileChanged = false;
    bool UpdateEnabled = false;
    bool QueueButtonsEnabled = true;
    bool Open = false;
    std::string Note;  // the last note shown

private:
    [[nodiscard]] bool askToSave(const std::string& profile);
    void writeProfile(const std::string& name);
    void markChanged(bool global);
    void writeIni(const std::string& section, const std::string& key, const std::string& value);
    std::string readIni(const std::string& section, const std::string& key) const;
    int productRow() const;

    ServiceHost& host_;
};

}  // namespace torvaline
