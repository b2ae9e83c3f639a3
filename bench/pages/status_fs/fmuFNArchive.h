#pragma once

#include "PageControls.h"
#include "untPages.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TDriver;
class TFNNotificationArchive;
class TPageLoop;

// The name proposed for the archive of documents `first` to `last` of the storage `serial`:
// "Arc_" and the serial in at least 16 digits, then the two numbers in at least two each. A serial
// that is no number raises EConvertError.
QString GetDefaultFileName(const QString &serial, int first, int last);

// The register's fiscal data format version, from the table field its model keeps it in.
int GetFFDVersion(TDriver &driver);

// "Архив ФН" of the group "ФН сервис": the storage's documents read into the driver's archive and
// written by the driver to a file of the user's choice; the storage's notifications on marked goods
// sold, written by the page to a notification archive and then confirmed to the storage.
class TfmFNArchive : public TPage
{
    Q_OBJECT

public:
    explicit TfmFNArchive(QWidget *parent = nullptr);

    void btnReadLastDocClick();
    void btnReadFNArchiveClick();
    void btnGetNotificationCountClick();
    void btnSaveNotificationsClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The notification edits are off while every notification is to be saved.
    void UpdateForm();
    // Reads the notifications the edits ask for into the archive; false when the reading was stopped.
    bool ReadNotifications(TFNNotificationArchive &archive);
    // Confirms every notification of the archive to the storage, the progress going on from `done`;
    // false when stopped.
    bool ConfirmNotifications(const TFNNotificationArchive &archive, int done);
    // A group box of one of the page's tasks, beside those before it.
    TControlColumn AddGroup(const char *name, const char *caption);
    // The progress of a task's `done` steps of `count`, in percent and on the bar, which stops at its end.
    void ShowProgress(int done, int count);

    QHBoxLayout *FGroups;
    QSpinBox *seFirstDocumentNumber;
    QSpinBox *seLastDocumentNumber;
    QCheckBox *chkIncludeMarkingOnly;
    QLineEdit *edtFirstNotification;
    QLineEdit *edtNotificationCount;
    QCheckBox *chkDownloadAll;
    QPushButton *btnStop;
    QProgressBar *Progress;
    QLabel *lblPercent;
};
