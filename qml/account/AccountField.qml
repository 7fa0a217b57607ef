import QtQuick
import Holdem.Ui

// A caption and its input.
Column {
    id: field

    required property string label
    required property InputFieldNode input
    // Names the caption (key + "Label") and the input (key + "Box").
    property string key: ""
    property int hints: Qt.ImhNone
    property int inputHeight: 76
    property int fontSize: 28 * TextScale.factor
    // The screen's validation message, drawn under this input while it is
    // about this input.
    property TextNode error: null
    property bool errorHere: false
    // Enter in this input.
    signal submitted()

    spacing: 4

    FieldLabel { objectName: field.key + "Label"; text: field.label }
    InputFieldView {
        objectName: field.key + "Box"
        model: field.input
        accessibleName: field.label
        width: field.width
        height: Math.max(field.inputHeight, Math.ceil(field.fontSize * 1.6))
        font.pixelSize: field.fontSize
        inputMethodHints: field.hints
        Keys.onReturnPressed: event => { event.accepted = false; field.submitted() }
        Keys.onEnterPressed: event => { event.accepted = false; field.submitted() }
    }
    InlineError {
        objectName: "fieldError"
        model: field.error
        width: field.width
        height: Math.max(36, implicitHeight)
        font.pixelSize: 22 * TextScale.factor
        visible: field.errorHere && field.error !== null && field.error.text !== ""
    }
}
