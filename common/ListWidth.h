#pragma once

class QComboBox;

// A drop-down list of one width whatever is chosen: no wider than its widest item needs and no narrower
// than an edit of fourteen characters, so the layout gives it what its page has between the two and
// never grows the page past its view for it. Given less room than its chosen text needs, the list
// shows the text elided, the whole text as its tooltip.
void KeepOneWidth(QComboBox *combo);
