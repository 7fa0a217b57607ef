pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The news screen: one card per item (today's date, the title, the short
// text and "Read"), and the detail panel over the list.
SubScreenCard {
    id: root
    required property NewsPanel panel
    node: panel

    // Highlights: the items as cards in a snapping carousel; the card in the
    // middle grows, a tap opens its text.
    Flickable {
        id: carousel
        readonly property SnapScrolling model: root.panel.Highlights
        readonly property real panelWidth: 340
        // The content position the model speaks of is the middle of the strip.
        readonly property real centre: (width - panelWidth) / 2
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.round(150 * TextScale.factor)
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: Math.max(width, model.contentWidth)
        contentHeight: height
        leftMargin: centre
        rightMargin: centre
        onContentXChanged: model.contentX = contentX + centre
        onHorizontalVelocityChanged: model.velocity = horizontalVelocity
        onDraggingChanged: model.Scrolling(dragging)
        // The model moves the content once a drag has ended, and stops a flick.
        readonly property real modelX: model.contentX
        readonly property bool modelInertia: model.inertia
        onModelXChanged: {
            if (!dragging && Math.abs(contentX + centre - modelX) > 0.5)
                contentX = modelX - centre
        }
        onModelInertiaChanged: if (!modelInertia) cancelFlick()
        Repeater {
            // The rows are the carousel's panels, in the same order.
            model: root.panel.rows
            delegate: Rectangle {
                id: card
                required property int index
                required property NewsListRow row
                x: row ? row.position.x : 0
                y: (carousel.height - height) / 2
                width: carousel.panelWidth
                height: carousel.height * 0.8
                scale: carousel.model.pansScale.length > index ? carousel.model.pansScale[index] * 0.75 : 0.75
                radius: 16
                color: index === carousel.model.selectedPanID ? "#2a4a3c" : "#1c3327"
                border.color: "#d4af37"
                border.width: index === carousel.model.selectedPanID ? 2 : 0
                TextView {
                    anchors.fill: parent
                    anchors.margins: 16
                    model: card.row.Title
                    defaultColor: "#f3d36b"
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 24 * TextScale.factor
                    font.bold: true
                }
                TapHandler {
                    onTapped: card.row.NewsListDetailPanelOpen()
                }
            }
        }
    }

    ListView {
        id: list
        anchors.top: carousel.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 10
        model: root.panel.rows
        delegate: NodeItem {
            id: item
            required property NewsListRow row
            node: row
            width: ListView.view.width
            height: Math.round(104 * TextScale.factor)
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "#18302a"
            }
            Column {
                anchors.left: parent.left
                anchors.right: read.left
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 18
                anchors.rightMargin: 12
                spacing: 4
                TextView {
                    width: parent.width
                    model: item.row.Date
                    defaultColor: "#a9bcb1"
                    font.pixelSize: 16 * TextScale.factor
                }
                TextView {
                    width: parent.width
                    model: item.row.Title
                    defaultColor: "#f3d36b"
                    font.pixelSize: 24 * TextScale.factor
                    font.bold: true
                }
                TextView {
                    width: parent.width
                    model: item.row.Description
                    font.pixelSize: 18 * TextScale.factor
                }
            }
            ButtonView {
                id: read
                model: item.row.OpenButton
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: Math.round(48 * TextScale.factor)
            }
        }
    }

    // The detail panel: the whole text, scrolled when long.
    NodeItem {
        id: details
        node: root.panel.NewsDetailsPanel
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "#0f1f17"
            border.color: "#d4af37"
            border.width: 2
        }
        TextView {
            id: detailTitle
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: close.left
            anchors.margins: 20
            model: root.panel.NewsDetailsPanel.Title
            defaultColor: "#f3d36b"
            font.pixelSize: 28 * TextScale.factor
            font.bold: true
        }
        ButtonView {
            id: close
            model: root.panel.NewsDetailsPanel.btnClose
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            width: 120
            height: Math.round(48 * TextScale.factor)
        }
        Flickable {
            anchors.top: detailTitle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            clip: true
            contentHeight: body.implicitHeight
            TextView {
                id: body
                width: parent.width
                model: root.panel.NewsDetailsPanel.MainDescription
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                verticalAlignment: Text.AlignTop
                font.pixelSize: 20 * TextScale.factor
            }
        }
    }
}
