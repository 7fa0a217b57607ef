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
    // The screen's validation message, drawn under this input while it is
    // about this input.
    property TextNode error: null
    property bool errorHere: false
    // Enter in this input.
    signal submitted()

    spacing: 4

    FieldLabel { text: field.label }
    InputFieldView {
        model: field.input
        width: field.width
        height: field.inputHeight
        font.pixelSize: field.fontSize
        inputMethodHints: field.hints
        Keys.onReturnPressed: event => { event.accepted = false; field.submitted() }
        Keys.onEnterPressed: event => { event.accepted = false; field.submitted() }
    }
    InlineError {
        objectName: "fieldError"
        model: field.error
        width: field.width
        height: 36
        font.pixelSize: 22
        visible: field.errorHere && field.error !== null && field.error.text !== ""
    }
}
