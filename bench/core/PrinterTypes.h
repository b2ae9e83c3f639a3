#pragma once

#include <QString>

// Texts for the fiscal storage's codes, as the bench shows them.

// The document type a document search reports (translated).
QString FNFindDocumentTypeToStr(int type);
// The type of the open document in the storage's status (translated).
QString FNStatusDocumentTypeToStr(int type);
// The storage's error code; these texts stay in Russian in every language.
QString GetFNErrorDescription(int code);
