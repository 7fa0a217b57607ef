import QtQuick
import Holdem.Ui

// A caption and its input.
Column {
    id: field

    required property string label
    required property InputFieldNode input
    property int hints: Qt.ImhNone
    property int inputHeight: 76
    property int fontSize: 28

    spacing: 4

    FieldLabel { text: field.label }
    InputFieldView {
        model: field.input
        width: field.width
        height: field.inputHeight
        font.pixelSize: field.fontSize
        inputMethodHints: field.hints
    }
}
