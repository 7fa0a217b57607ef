import QtQuick

// A line of guidance under a heading.
Text {
    color: "#8fb09c"
    font.pixelSize: 24
    wrapMode: Text.WordWrap
    bottomPadding: 12
}
