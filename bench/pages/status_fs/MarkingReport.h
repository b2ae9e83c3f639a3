#pragma once

#include "DriverRecord.h"
#include "Notifications.h"
#include "ResultMemo.h"

// What the storage answers to the marking-code commands of format 1.2, and how the page "КТ 2"
// writes it. The labels carry their own padding and colon.

#define MARKING_CHECK_FIELDS(X) \
    X(CheckItemLocalResult) X(CheckItemLocalError) X(MarkingType2) X(KMServerErrorCode) X(KMServerCheckingStatus) \
    X(TLVDataHex)
DRIVER_RECORD(TMarkingCheck, MARKING_CHECK_FIELDS)

#define MARKING_WORK_STATUS_FIELDS(X) \
    X(MCCheckStatus) X(MCNotificationStatus) X(MCCommandFlags) X(MCCheckResultSavedCount) X(MCRealizationCount) \
    X(MCStorageSize) X(MessageCount)
DRIVER_RECORD(TMarkingWorkStatus, MARKING_WORK_STATUS_FIELDS)

#define NOTIFICATIONS_START_FIELDS(X) X(NotificationCount) X(NotificationNumber) X(NotificationSize)
DRIVER_RECORD(TNotificationsStart, NOTIFICATIONS_START_FIELDS)

#define NOTIFICATION_BLOCK_FIELDS(X) X(NotificationNumber) X(DataOffset) X(NotificationSize) X(DataBlock)
DRIVER_RECORD(TNotificationBlock, NOTIFICATION_BLOCK_FIELDS)

// The reason's label lines up with the lines around it, which differ after a check and after sending.
enum class TMarkingStep { Check, Send };

// The storage's and the server's verdicts; nothing when the storage did not check the code (-1), no
// server lines when it asked no server (-1).
void AddMarkingCheck(TMemoLines &lines, const TMarkingCheck &check, TMarkingStep step);
// The verdict kept once the code was accepted or declined.
void AddSavedCheckingStatus(TMemoLines &lines, int status);
void AddMarkingWorkStatus(TMemoLines &lines, const TMarkingWorkStatus &status);
void AddNotificationsStart(TMemoLines &lines, const TNotificationsStart &start);
void AddNotificationBlock(TMemoLines &lines, const TNotificationBlock &block);
// A whole notification with the check sum its upload is confirmed with.
void AddNotification(TMemoLines &lines, const TNotification &notification);
