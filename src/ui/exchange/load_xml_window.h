// The Qt form of the application-form picker `LoadXML`: the drive box, the folder list, the
// list of XML files, the two client options and the OK, Cancel and Save Path buttons. It
// shows the model (exchange/import/forms/load_xml_picker.h) and forwards the user's
// actions; the model decides. The window is not modal.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace torvaline {

class Engine;
class LoadXmlPicker;

class LoadXmlWindow final : public QDialog {
    Q_OBJECT

public:
    LoadXmlWindow(LoadXmlPicker& model, QWidget* parent);

    QComboBox* drives() const { return drives_; }
    QListWidget* folders() const { return folders_; }
    QListWidget* files() const { return files_; }
    QRadioButton* primary() const { return primary_; }
    QRadioButton* secondary() const { return secondary_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* savePathButton() const { return savePath_; }

    // The model's folder, lists and option shown again; closes when the model is closed.
    void refresh();

private:
    LoadXmlPicker& model_;
    QComboBox* drives_;
    QListWidget* folders_;
    QListWidget* files_;
    QRadioButton* primary_;
    QRadioButton* secondary_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* savePath_;
    bool refreshing_ = false;
};

// Registers the form with QtUi as the tool window "LoadXML": each showing makes a fresh
// model, loaded from the saved folder.
void RegisterLoadXmlWindow(Engine& engine);

}  // namespace torvaline
